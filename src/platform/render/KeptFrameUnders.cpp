#include "platform/render/KeptFrame.h"

#include <algorithm>

#include "platform/render/KeptFrameParts.h"

using keptFrame::areaOf;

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
                          std::span<const Damage::Box> copied) {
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
    for (const Damage::Box& box : copied) {
        const SDL_Rect part{box.x, box.y, box.width, box.height};
        SDL_RenderSetClipRect(renderer, &part);
        SDL_RenderCopy(renderer, picture, &part, &part);
        if (countsFilled) filled += int64_t{box.width} * box.height;
    }
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    return true;
}

// The tiles that the boxes reach and that do not hold the source shaded yet are shaded first, a run of them in a row at
// once, as the shade once over the whole screen draws them: cleared to the shade's colour and the source blended over
// that by what the shade leaves of it. What changed in the source is shaded again once it is wanted.
bool KeptFrame::composeShaded(SDL_Renderer* renderer, const Picture& source, const Painter::Vertex& shade,
                              const DrawList& above, const std::vector<Damage::Box>& boxes,
                              const std::vector<Damage::Box>& sourceChanged, const Damage::Box& screen) {
    Picture& kept = shaded.picture;
    if (!source.texture || !source.holds || !makeTexture(renderer, kept, screen)) return false;
    const int columns = (screen.width + shadedTile - 1) / shadedTile;
    const int rows = (screen.height + shadedTile - 1) / shadedTile;
    const bool isOtherShade = !shaded.shade || shaded.shade->r != shade.r || shaded.shade->g != shade.g ||
                              shaded.shade->b != shade.b || shaded.shade->a != shade.a;
    if (!kept.holds || isOtherShade || shaded.columns != columns ||
        shaded.tiles.size() != static_cast<size_t>(columns * rows)) {
        shaded.tiles.assign(static_cast<size_t>(columns * rows), 0);
        shaded.columns = columns;
        shaded.shade = shade;
    }
    const auto eachTile = [&](const Damage::Box& box, const auto& take) {
        const int left = std::clamp(box.x / shadedTile, 0, columns - 1);
        const int right = std::clamp((box.x + box.width - 1) / shadedTile, 0, columns - 1);
        const int top = std::clamp(box.y / shadedTile, 0, rows - 1);
        const int bottom = std::clamp((box.y + box.height - 1) / shadedTile, 0, rows - 1);
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column) take(static_cast<size_t>(row * columns + column));
    };
    const bool isNew = !kept.holds;
    for (const Damage::Box& box : sourceChanged) eachTile(box, [&](size_t tile) { shaded.tiles[tile] = 0; });
    kept.holds = true;
    // Where what lies over the shade hides a large part of a box, nothing under it is copied there.
    std::vector<Damage::Box> pieces, copied;
    for (const Damage::Box& box : boxes) {
        Damage::Cut cut = Damage::cutAroundHidden(above, box, -1, true);
        if (cut.hidden) pieces.push_back(*cut.hidden);
        for (const Damage::Box& piece : cut.hidden ? cut.around : std::vector{box}) {
            pieces.push_back(piece);
            if (above.coveredFrom(areaOf(piece)) < 0) copied.push_back(piece);
        }
    }
    std::vector<uint8_t> wanted(shaded.tiles.size(), 0);
    for (const Damage::Box& box : copied) eachTile(box, [&](size_t tile) { wanted[tile] = !shaded.tiles[tile]; });
    // Filling tiles over half the screen costs more than clearing all of it.
    const int64_t all = int64_t{screen.width} * screen.height;
    const int64_t tilesWanted = std::ranges::count(wanted, 1) * int64_t{shadedTile} * shadedTile;
    const bool shadesAll = 2 * tilesWanted > all;
    // Once the shaded picture is begun, the frame is drawn from it only where that costs less than drawing the source
    // and the shade over it, or the shade over all of the screen at once, as what changes under the shade, such as a
    // board that breathes, is shaded anew.
    int64_t area = 0;
    for (const Damage::Box& box : copied) area += int64_t{box.width} * box.height;
    if (!isNew && (shadesAll ? all : 2 * tilesWanted) + area >= std::min(2 * area, all)) return false;
    if (shadesAll) std::ranges::fill(wanted, 0);

    const SDL_BlendMode shading = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    SDL_Texture* picture = source.texture.get();
    if (SDL_SetRenderTarget(renderer, kept.texture.get()) != 0 || SDL_SetTextureBlendMode(picture, shading) != 0 ||
        SDL_SetTextureAlphaMod(picture, shade.a) != 0) {
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        return false;
    }
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blending);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, shade.r, shade.g, shade.b, 255);
    if (shadesAll) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        if (countsFilled) filled += int64_t{screen.width} * screen.height;
        std::ranges::fill(shaded.tiles, 1);
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            if (!wanted[static_cast<size_t>(row * columns + column)]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && wanted[static_cast<size_t>(row * columns + column)])
                shaded.tiles[static_cast<size_t>(row * columns + column++)] = 1;
            const int x = first * shadedTile, y = row * shadedTile;
            const SDL_Rect run{x, y, std::min(column * shadedTile, screen.width) - x,
                               std::min(y + shadedTile, screen.height) - y};
            SDL_RenderSetClipRect(renderer, &run);
            SDL_RenderFillRect(renderer, &run);
            SDL_RenderCopy(renderer, picture, &run, &run);
            if (countsFilled) filled += 2 * int64_t{run.w} * run.h;
        }
    }
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawBlendMode(renderer, blending);

    SDL_SetRenderTarget(renderer, isScreen ? nullptr : frame.texture.get());
    for (const Damage::Box& box : pieces) {
        const SDL_Rect clip{box.x, box.y, box.width, box.height};
        SDL_RenderSetClipRect(renderer, &clip);
        if (std::ranges::find(copied, box) != copied.end()) {
            SDL_RenderCopy(renderer, kept.texture.get(), &clip, &clip);
            if (countsFilled) filled += int64_t{clip.w} * clip.h;
        }
        drawBatches(renderer, above, frame.damage.drawnVertices(), &box, flatShadeIndices);
    }
    frame.holds = true;
    return true;
}

void KeptFrame::releaseShaded() {
    shaded.picture.texture.reset();
    shaded.picture.holds = false;
    shaded.shade.reset();
    shaded.tiles.clear();
}
