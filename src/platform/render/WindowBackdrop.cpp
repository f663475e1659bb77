#include "platform/render/WindowParts.h"

#include <SDL.h>

using namespace windowing;

namespace {

// Over the backdrop that the bars carry on, so that the game itself stands out.
constexpr SDL_Color barShade{43, 33, 30, 110};
constexpr SDL_Color edgeShadow{43, 33, 30, 150};
constexpr int edgeShadowPixels = 28;
// The game's edge is carried on into the bars from a strip this wide, which the counter's row of guests stops short of.
constexpr int edgeStripPixels = 1;
// The strip is halved along its length this many times before it is stretched into a bar, which averages it over as
// many pixels as two to that power: a badge or a hand at the edge then shows as a faint glow, not as a streak.
constexpr int edgeStripHalvings = 5;

}  // namespace

void Window::Parts::showFrameWithBackdrop(const SDL_Rect& view) {
    SDL_RenderCopy(renderer.get(), kept.texture(), &view, &view);
    const int right = view.x + view.w, bottom = view.y + view.h;
    const int strip = edgeStripPixels;
    std::vector<std::pair<SDL_Rect, SDL_Rect>> bars;  // from the game's edge into a bar
    if (view.x > 0) {
        bars.push_back({{view.x, view.y, strip, view.h}, {0, view.y, view.x, view.h}});
        bars.push_back({{right - strip, view.y, strip, view.h}, {right, view.y, view.x + 1, view.h}});
    }
    if (view.y > 0) {
        bars.push_back({{view.x, view.y, view.w, strip}, {view.x, 0, view.w, view.y}});
        bars.push_back({{view.x, bottom - strip, view.w, strip}, {view.x, bottom, view.w, view.y + 1}});
    }
    // The kept frame, otherwise copied pixel for pixel from its nearest texels, is blended as it is shrunk or stretched
    // into the bars.
    SDL_ScaleMode keptScale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(kept.texture(), &keptScale);
    SDL_SetTextureScaleMode(kept.texture(), SDL_ScaleModeLinear);
    for (int bar = 0; bar < std::ssize(bars); ++bar) {
        const auto& [from, to] = bars[bar];
        if (SDL_Texture* soft = softened(bar, from)) {
            SDL_RenderCopy(renderer.get(), soft, nullptr, &to);
        } else {
            SDL_RenderCopy(renderer.get(), kept.texture(), &from, &to);
        }
    }
    SDL_SetTextureScaleMode(kept.texture(), keptScale);
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer.get(), barShade.r, barShade.g, barShade.b, barShade.a);
    for (const auto& [from, to] : bars) SDL_RenderFillRect(renderer.get(), &to);
    shadowEdges(view);
}

bool Window::Parts::reachesTheBars(const std::vector<Damage::Box>& boxes, const SDL_Rect& view) const {
    const int strip = edgeStripPixels;
    return std::ranges::any_of(boxes, [&](const Damage::Box& box) {
        return box.x < view.x + strip || box.y < view.y + strip || box.x + box.width > view.x + view.w - strip ||
               box.y + box.height > view.y + view.h - strip;
    });
}

SDL_Texture* Window::Parts::softened(int bar, const SDL_Rect& from) {
    const bool isUpright = from.h > from.w;
    const int length = isUpright ? from.h : from.w;
    if (length < 2 << edgeStripHalvings) return nullptr;
    if (std::ssize(softStrips) <= bar) softStrips.resize(bar + 1);
    std::vector<TargetTexture>& steps = softStrips[bar];
    const auto sizeOf = [&](int step) {
        const int along = std::max(1, length >> (step + 1));
        return isUpright ? SDL_Point{from.w, along} : SDL_Point{along, from.h};
    };
    if (steps.size() != edgeStripHalvings || softLength[bar] != length) {
        steps.clear();
        for (int step = 0; step < edgeStripHalvings; ++step) {
            const SDL_Point size = sizeOf(step);
            TargetTexture made = makeTargetTexture(renderer.get(), size.x, size.y);
            if (!made) {
                steps.clear();
                return nullptr;
            }
            SDL_SetTextureScaleMode(made.get(), SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_NONE);
            steps.push_back(std::move(made));
        }
        softLength[bar] = length;
    }
    bool drawn = SDL_SetRenderTarget(renderer.get(), steps.front().get()) == 0 &&
                 SDL_RenderCopy(renderer.get(), kept.texture(), &from, nullptr) == 0;
    for (int step = 1; drawn && step < edgeStripHalvings; ++step) {
        drawn = SDL_SetRenderTarget(renderer.get(), steps[step].get()) == 0 &&
                SDL_RenderCopy(renderer.get(), steps[step - 1].get(), nullptr, nullptr) == 0;
    }
    SDL_SetRenderTarget(renderer.get(), nullptr);
    return drawn ? steps.back().get() : nullptr;
}

void Window::Parts::shadowEdges(const SDL_Rect& view) {
    const auto point = [](float x, float y, SDL_Color color) { return SDL_Vertex{{x, y}, color, {0, 0}}; };
    const SDL_Color clear{edgeShadow.r, edgeShadow.g, edgeShadow.b, 0};
    const float shadow = edgeShadowPixels;
    const float left = view.x, top = view.y, right = left + view.w, bottom = top + view.h;
    std::vector<SDL_Vertex> corners;
    if (view.x > 0) {
        for (const float edge : {left, right}) {
            const float out = edge == left ? edge - shadow : edge + shadow;
            corners.insert(corners.end(), {point(edge, top, edgeShadow), point(out, top, clear),
                                           point(edge, bottom, edgeShadow), point(out, bottom, clear)});
        }
    }
    if (view.y > 0) {
        for (const float edge : {top, bottom}) {
            const float out = edge == top ? edge - shadow : edge + shadow;
            corners.insert(corners.end(), {point(left, edge, edgeShadow), point(left, out, clear),
                                           point(right, edge, edgeShadow), point(right, out, clear)});
        }
    }
    std::vector<int> indices;
    for (int quad = 0; quad < static_cast<int>(corners.size()); quad += 4)
        indices.insert(indices.end(), {quad, quad + 1, quad + 2, quad + 1, quad + 3, quad + 2});
    if (!corners.empty())
        SDL_RenderGeometry(renderer.get(), nullptr, corners.data(), static_cast<int>(corners.size()), indices.data(),
                           static_cast<int>(indices.size()));
}
