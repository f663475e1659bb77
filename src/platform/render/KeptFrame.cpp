#include "platform/render/KeptFrame.h"

#include <algorithm>
#include <span>

namespace {

// The batch from which on the list is drawn over a kept picture of what lies below it: the shade behind the topmost
// dialog, so that while the dialog rises and its shade darkens, what is under them is not drawn again.
std::optional<size_t> keptUnder(const Painter& painter) {
    const std::optional<size_t> cover = painter.coverBatch();
    if (!cover || *cover == 0 || *cover >= painter.batches.size()) return std::nullopt;
    return cover;
}

}  // namespace

std::optional<std::vector<Damage::Box>> KeptFrame::draw(SDL_Renderer* renderer, const Painter& painter,
                                                        Damage::Box screen, bool whole, bool atRest, bool ontoScreen) {
    if (ontoScreen != isScreen) {
        // A frame kept somewhere else than before holds nothing yet.
        isScreen = ontoScreen;
        frame.holds = false;
        frame.texture.reset();
        frame.damage.forget();
    }
    const std::optional<size_t> cover = keptUnder(painter);
    if (cover.has_value() != isLayered) {
        // The picture that was shown is what now lies under the cover, or what lay under it is shown again.
        if (!isScreen) {
            std::swap(frame, under);
            (cover ? frame : under).holds = false;
        } else if (cover) {
            keepScreenUnder(renderer, screen);
        } else {
            showUnder(renderer, screen);
        }
        isLayered = cover.has_value();
    }
    if (!drawInto(renderer, frame, screen) || (isLayered && !drawInto(renderer, under, screen))) {
        // Without a kept frame everything is drawn straight onto the screen, every time.
        frame.damage.forget();
        frame.holds = false;
        isLayered = false;
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
        SDL_RenderClear(renderer);
        drawBatches(renderer, painter, painter.vertices);
        return std::nullopt;
    }
    std::vector<Damage::Box> boxes;
    if (isLayered) {
        const DrawList below = painter.before(*cover), above = painter.from(*cover);
        const std::vector<Damage::Box> changedBelow = redraw(renderer, under, below, screen, whole, atRest);
        if (whole || !frame.holds) frame.damage.forget();
        boxes = frame.damage.since(above, screen, atRest);
        for (const Damage::Box& box : changedBelow) Damage::gather(boxes, box);
        if (!boxes.empty()) composeOverUnder(renderer, above, boxes);
    } else {
        boxes = redraw(renderer, frame, painter, screen, whole, atRest);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    return boxes;
}

void KeptFrame::release() {
    frame.texture.reset();
    under.texture.reset();
    frame.holds = under.holds = false;
}

// As a cover comes over the screen, what the screen shows is read back into the picture of what lies under the cover:
// a copy costs far less than drawing it all again.
void KeptFrame::keepScreenUnder(SDL_Renderer* renderer, Damage::Box screen) {
    std::swap(frame.damage, under.damage);
    frame.damage.forget();
    under.holds = false;
    if (!std::exchange(frame.holds, false) || !makeTexture(renderer, under, screen)) return;
    std::vector<uint32_t> pixels(static_cast<size_t>(screen.width) * screen.height);
    const int pitch = screen.width * static_cast<int>(sizeof(uint32_t));
    under.holds = SDL_SetRenderTarget(renderer, nullptr) == 0 &&
                  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch) == 0 &&
                  SDL_UpdateTexture(under.texture.get(), nullptr, pixels.data(), pitch) == 0;
}

// As the cover goes, the screen shows again what lay under it, and holds what that was drawn from.
void KeptFrame::showUnder(SDL_Renderer* renderer, Damage::Box screen) {
    std::swap(frame.damage, under.damage);
    int width = 0, height = 0;
    if (under.texture) SDL_QueryTexture(under.texture.get(), nullptr, nullptr, &width, &height);
    frame.holds = std::exchange(under.holds, false) && width == screen.width && height == screen.height &&
                  SDL_SetRenderTarget(renderer, nullptr) == 0 &&
                  SDL_RenderCopy(renderer, under.texture.get(), nullptr, nullptr) == 0;
    if (frame.holds) shownSize = screen;
}

// Makes the picture's texture, when it has none of the screen's size.
bool KeptFrame::makeTexture(SDL_Renderer* renderer, Picture& picture, Damage::Box screen) {
    int width = 0, height = 0;
    if (picture.texture) SDL_QueryTexture(picture.texture.get(), nullptr, nullptr, &width, &height);
    if (picture.texture && width == screen.width && height == screen.height) return true;
    picture.holds = false;
    picture.texture.reset(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, screen.width, screen.height));
    if (!picture.texture) return false;
    SDL_SetTextureScaleMode(picture.texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_NONE);
    return true;
}

// Returns whether the picture can be drawn into. On the screen it holds nothing once the screen changed its size.
bool KeptFrame::drawInto(SDL_Renderer* renderer, Picture& picture, Damage::Box screen) {
    if (isScreen && &picture == &frame) {
        if (std::exchange(shownSize, screen) != screen) frame.holds = false;
        return SDL_SetRenderTarget(renderer, nullptr) == 0;
    }
    if (!makeTexture(renderer, picture, screen)) return false;
    if (SDL_SetRenderTarget(renderer, picture.texture.get()) == 0) return true;
    picture.texture.reset();
    return false;
}

// Draws again the parts of the picture where the list differs from the one that it was last drawn from, and gives
// them.
std::vector<Damage::Box> KeptFrame::redraw(SDL_Renderer* renderer, Picture& picture, const DrawList& list,
                                           const Damage::Box& screen, bool whole, bool atRest) {
    if (whole || !picture.holds) picture.damage.forget();
    const std::vector<Damage::Box> boxes = picture.damage.since(list, screen, atRest);
    SDL_SetRenderTarget(renderer, picture.texture.get());
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blending);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
    for (const Damage::Box& box : boxes) {
        const SDL_Rect clip{box.x, box.y, box.width, box.height};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, blending);
        drawBatches(renderer, list, picture.damage.drawnVertices(), &box);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    picture.holds = true;
    return boxes;
}

// The frame is the picture of what lies under the cover with the rest of the list drawn over it, in the boxes.
void KeptFrame::composeOverUnder(SDL_Renderer* renderer, const DrawList& above, const std::vector<Damage::Box>& boxes) {
    SDL_SetRenderTarget(renderer, frame.texture.get());
    for (const Damage::Box& box : boxes) {
        const SDL_Rect clip{box.x, box.y, box.width, box.height};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_RenderCopy(renderer, under.texture.get(), &clip, &clip);
        drawBatches(renderer, above, frame.damage.drawnVertices(), &box);
    }
    frame.holds = true;
}

// Only the triangles that reach into the box, when there is one: the driver's work grows with what it is given,
// whatever the clip leaves of it.
void KeptFrame::drawBatches(SDL_Renderer* renderer, const DrawList& list, const std::vector<Painter::Vertex>& vertices,
                            const Damage::Box* box) {
    const auto& batches = list.batches;
    const auto& indices = list.indices;
    const Painter::Batch end{nullptr, static_cast<int>(vertices.size()), static_cast<int>(indices.size())};
    for (size_t i = 0; i < batches.size(); ++i) {
        const Painter::Batch& batch = batches[i];
        const Painter::Batch& next = i + 1 < batches.size() ? batches[i + 1] : end;
        const Painter::Vertex* first = vertices.data() + batch.firstVertex;
        std::span<const int> drawn(indices.data() + batch.firstIndex, indices.data() + next.firstIndex);
        if (box) {
            reaching.clear();
            for (size_t corner = 0; corner + 2 < drawn.size(); corner += 3) {
                const Painter::Vertex &a = first[drawn[corner]], &b = first[drawn[corner + 1]],
                                      &c = first[drawn[corner + 2]];
                if (std::max({a.x, b.x, c.x}) < box->x || std::min({a.x, b.x, c.x}) > box->x + box->width ||
                    std::max({a.y, b.y, c.y}) < box->y || std::min({a.y, b.y, c.y}) > box->y + box->height)
                    continue;
                reaching.insert(reaching.end(), drawn.begin() + corner, drawn.begin() + corner + 3);
            }
            if (reaching.empty()) continue;
            drawn = reaching;
        }
        SDL_RenderGeometry(renderer, batch.page, reinterpret_cast<const SDL_Vertex*>(first),
                           next.firstVertex - batch.firstVertex, drawn.data(), static_cast<int>(drawn.size()));
    }
}
