#include "platform/render/KeptFrame.h"

// As a cover comes over the others, the picture that the frame shows is what lies under it. On the screen, what it
// shows is read back into a picture of its own: a copy costs far less than drawing it all again.
bool KeptFrame::keepUnder(SDL_Renderer* renderer, Damage::Box screen) {
    Picture& under = unders.emplace_back();
    if (!isScreen) {
        std::swap(frame, under);
        frame.holds = false;
        return false;
    }
    std::swap(frame.damage, under.damage);
    frame.damage.forget();
    if (!std::exchange(frame.holds, false) || !makeTexture(renderer, under, screen)) return false;
    std::vector<uint32_t> pixels(static_cast<size_t>(screen.width) * screen.height);
    const int pitch = screen.width * static_cast<int>(sizeof(uint32_t));
    under.holds = SDL_SetRenderTarget(renderer, nullptr) == 0 &&
                  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch) == 0 &&
                  SDL_UpdateTexture(under.texture.get(), nullptr, pixels.data(), pitch) == 0;
    return under.holds;
}

// As the topmost cover goes, the frame shows again what lay under it, and holds what that was drawn from. A picture
// of the whole screen is not kept for a cover that may never come again.
bool KeptFrame::showUnder(SDL_Renderer* renderer, Damage::Box screen) {
    Picture& under = unders.back();
    if (!isScreen) {
        std::swap(frame, under);
        unders.pop_back();
        return true;
    }
    std::swap(frame.damage, under.damage);
    // Where nothing was drawn over it in the last frame, the screen shows it already.
    if (std::exchange(showsOnlyUnder, false) && frame.holds && under.holds && shownSize == screen) {
        unders.pop_back();
        return false;
    }
    int width = 0, height = 0;
    if (under.texture) SDL_QueryTexture(under.texture.get(), nullptr, nullptr, &width, &height);
    frame.holds = under.holds && width == screen.width && height == screen.height &&
                  SDL_SetRenderTarget(renderer, nullptr) == 0 &&
                  SDL_RenderCopy(renderer, under.texture.get(), nullptr, nullptr) == 0;
    if (frame.holds) shownSize = screen;
    unders.pop_back();
    return frame.holds;
}

std::optional<size_t> KeptFrame::standInCover(const MovedWhole* moved, const std::vector<size_t>& covers, size_t end) {
    Picture& top = unders.back();
    const size_t below = covers.empty() ? 0 : covers.back();
    if (!top.firstAbove || !top.holds) return std::nullopt;
    if (moved) {
        for (size_t run = 0; run < moved->roots.size(); ++run) {
            if (moved->roots[run] == top.firstAbove && moved->changed[run].first > below)
                return moved->changed[run].first;
        }
    }
    // As the picture goes too, the frame is drawn once more from what lies under it, only where the picture was.
    top.firstAbove = nullptr;
    return end > below ? std::optional(end) : std::nullopt;
}

void KeptFrame::noteFirstAbove(const MovedWhole* moved, const std::vector<size_t>& covers) {
    for (size_t layer = 0; layer < unders.size(); ++layer) {
        Picture& under = unders[layer];
        under.firstAbove = nullptr;
        if (!moved || layer >= covers.size()) continue;
        for (size_t run = 0; run < moved->roots.size(); ++run) {
            if (moved->changed[run].first < covers[layer]) continue;
            under.firstAbove = moved->roots[run];
            break;
        }
    }
}

// Where the list over a kept picture begins with a flat shade over the whole of it, the picture is drawn shaded over
// the target in one pass: the target cleared to the shade's colour, and the picture blended over that by what the
// shade leaves of it, which is what the shade blended over the picture gives, to the bit. Copying the picture and
// blending the shade over it would fill every pixel twice. False, having drawn nothing, where the renderer cannot
// blend so.
bool KeptFrame::shadeOnce(SDL_Renderer* renderer, const Picture& source, const Painter::Vertex& shade,
                          const Damage::Box& box) {
    if (!source.texture) return false;
    // The picture's colour weighed by what the shade leaves, and the shade's by its strength.
    const SDL_BlendMode shaded = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    SDL_Texture* picture = source.texture.get();
    if (SDL_SetTextureBlendMode(picture, shaded) != 0 || SDL_SetTextureAlphaMod(picture, shade.a) != 0) {
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        return false;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, shade.r, shade.g, shade.b, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect all{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(renderer, picture, &all, &all);
    if (countsFilled) filled += int64_t{box.width} * box.height;
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    return true;
}
