#include "platform/render/KeptFrame.h"

#include <algorithm>

#include "platform/render/KeptFrameParts.h"

using keptFrame::areaOf;
using keptFrame::joinedClose;

namespace {

// The parts of the box that none of the others reach into.
std::vector<Damage::Box> partsOutside(const Damage::Box& box, const std::vector<Damage::Box>& others) {
    std::vector<Damage::Box> parts(1, box);
    for (const Damage::Box& other : others) {
        std::vector<Damage::Box> left;
        for (const Damage::Box& part : parts) {
            if (!part.overlaps(other)) {
                left.push_back(part);
                continue;
            }
            const int top = std::max(part.y, other.y);
            const int bottom = std::min(part.y + part.height, other.y + other.height);
            if (part.y < top) left.push_back({part.x, part.y, part.width, top - part.y});
            if (bottom < part.y + part.height)
                left.push_back({part.x, bottom, part.width, part.y + part.height - bottom});
            if (part.x < other.x) left.push_back({part.x, top, other.x - part.x, bottom - top});
            if (other.x + other.width < part.x + part.width)
                left.push_back({other.x + other.width, top, part.x + part.width - other.x - other.width, bottom - top});
        }
        parts = std::move(left);
    }
    return parts;
}

int64_t pixelsIn(const Damage::Box& box) {
    return int64_t{box.width} * box.height;
}

// The box that holds both.
Damage::Box bothOf(const Damage::Box& a, const Damage::Box& b) {
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

}  // namespace

namespace keptFrame {

// First those of a row, each with the one before it, then each of what is left with one of the row before that it
// lines up with or nearly, which goes on in this row.
std::vector<Damage::Box> joinedClose(const std::vector<std::vector<Damage::Box>>& rows) {
    const auto joinsWell = [](const Damage::Box& a, const Damage::Box& b) {
        return pixelsIn(bothOf(a, b)) - pixelsIn(a) - pixelsIn(b) <= shadingBoxPixels;
    };
    std::vector<Damage::Box> joined;
    // Where the boxes that reach the row before begin.
    size_t lastRowFrom = 0;
    for (const std::vector<Damage::Box>& row : rows) {
        std::vector<Damage::Box> inRow;
        for (const Damage::Box& run : row) {
            if (!inRow.empty() && joinsWell(inRow.back(), run))
                inRow.back() = bothOf(inRow.back(), run);
            else
                inRow.push_back(run);
        }
        size_t rowFrom = joined.size();
        for (const Damage::Box& box : inRow) {
            const auto lastRow = joined.begin() + static_cast<std::ptrdiff_t>(lastRowFrom);
            const auto thisRow = joined.begin() + static_cast<std::ptrdiff_t>(rowFrom);
            const auto above =
                std::find_if(lastRow, thisRow, [&](const Damage::Box& up) { return joinsWell(up, box); });
            if (above == thisRow) {
                joined.push_back(box);
                continue;
            }
            const Damage::Box both = bothOf(*above, box);
            joined.erase(above);
            --rowFrom;
            joined.push_back(both);
        }
        lastRowFrom = rowFrom;
    }
    return joined;
}

}  // namespace keptFrame

// As a cover comes over the others, the picture that the frame shows is what lies under it. On the screen, what it
// shows is copied into a picture of its own, on the graphics card where the driver is ready to, or else read back and
// sent there again, which costs several times as much: either costs far less than drawing it all again.
bool KeptFrame::keepUnder(SDL_Renderer* renderer, Damage::Box screen) {
    Picture& under = unders.emplace_back();
    if (!isScreen) {
        std::swap(frame, under);
        frame.holds = false;
        return false;
    }
    std::swap(frame.damage, under.damage);
    frame.damage.forget();
    if (!std::exchange(frame.holds, false)) return false;
    // A texture of the screen's size takes the main thread some milliseconds to make: the one made ahead for the
    // picture kept shaded under the shade below is taken, as that picture goes with the cover that comes.
    if (shadedAhead.texture && shadedAhead.width == screen.width && shadedAhead.height == screen.height) {
        under.texture = std::move(shadedAhead.texture);
        under.width = screen.width;
        under.height = screen.height;
        shadedAhead.width = shadedAhead.height = 0;
    }
    if (!makeTexture(renderer, under, screen)) return false;
    // Over another cover, it is drawn from the picture under that one where it changed: where the frame before drew
    // anew more than half of the screen, as a dialog below does that still rises over half of it, this one is likely
    // to draw all of it anew with the shade under it, and it is copied only where it is not drawn anew, once that is
    // known, and not at all where all of it is. Otherwise all of it is copied at once, before anything else of the
    // frame is drawn, which the copy would wait for; what the frame draws anew is drawn over it.
    const int64_t screenPixels = int64_t{screen.width} * screen.height;
    if (copiesOnCard && unders.size() > 1 && 2 * lastChanged > screenPixels) {
        takesScreen = unders.size() - 1;
        under.holds = true;
        return true;
    }
    if (!filledBeforeCopy) filledBeforeCopy = filled;
    if (copiesOnCard && copyScreenInto(renderer, under.texture.get(), screen.width, screen.height)) {
        copiedFromScreen += screenPixels;
        under.holds = true;
        return true;
    }
    under.holds = readScreenBackInto(renderer, under, screen);
    return under.holds;
}

bool KeptFrame::readScreenBackInto(SDL_Renderer* renderer, const Picture& target, Damage::Box screen) {
    if (countsFilled) readBack += int64_t{screen.width} * screen.height;
    std::vector<uint32_t> pixels(static_cast<size_t>(screen.width) * screen.height);
    const int pitch = screen.width * static_cast<int>(sizeof(uint32_t));
    return SDL_SetRenderTarget(renderer, nullptr) == 0 &&
           SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch) == 0 &&
           SDL_UpdateTexture(target.texture.get(), nullptr, pixels.data(), pitch) == 0;
}

void KeptFrame::takeScreenOutside(SDL_Renderer* renderer, const Picture& target, const std::vector<Damage::Box>& boxes,
                                  Damage::Box screen) {
    if (!takesScreen || &target != &unders[*takesScreen]) return;
    Picture& under = unders[*std::exchange(takesScreen, std::nullopt)];
    std::vector<SDL_Rect> parts;
    int64_t copied = 0;
    for (const Damage::Box& part : partsOutside(screen, boxes)) {
        parts.push_back({part.x, part.y, part.width, part.height});
        copied += pixelsIn(part);
    }
    if (parts.empty()) return;
    if (!filledBeforeCopy) filledBeforeCopy = filled;
    if (copyScreenPartsInto(renderer, under.texture.get(), screen.height, parts)) {
        copiedFromScreen += copied;
        return;
    }
    // Read back instead, where the driver could not copy it.
    under.holds = readScreenBackInto(renderer, under, screen);
    if (!under.holds) under.damage.forget();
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

// The last cover went and the picture that stood in for it goes too, so that the frame is to show the scene again.
// Drawing what changed in what lay under the cover into its picture, then copying that picture onto the frame, would
// fill the pixels that changed twice: the frame takes over what that picture was drawn from, so that the scene is
// drawn onto the frame itself where it changed, and the picture is copied only where the frame still shows the cover's
// part.
KeptFrame::Uncovered KeptFrame::uncover(SDL_Renderer* renderer, const DrawList& list, Damage::Box screen,
                                        Damage::Pace pace) {
    Uncovered uncovered{.under = std::move(unders.back())};
    unders.pop_back();
    if (frame.holds && uncovered.under.holds) {
        frame.damage.samplesWholeTexels(drawsBySoftware(renderer));
        uncovered.shown = frame.damage.since(list.from(list.batches.size()), screen, pace);
    } else {
        frame.holds = false;
    }
    std::swap(frame.damage, uncovered.under.damage);
    return uncovered;
}

void KeptFrame::showUncovered(SDL_Renderer* renderer, Uncovered uncovered, std::vector<Damage::Box>& boxes) {
    Picture& under = uncovered.under;
    if (frame.holds && under.texture) {
        for (const Damage::Box& shown : uncovered.shown) {
            for (const Damage::Box& part : partsOutside(shown, boxes)) {
                const SDL_Rect clip{part.x, part.y, part.width, part.height};
                SDL_RenderSetClipRect(renderer, &clip);
                SDL_RenderCopy(renderer, under.texture.get(), &clip, &clip);
                ++draws;
                filled += int64_t{clip.w} * clip.h;
            }
        }
        for (const Damage::Box& shown : uncovered.shown) Damage::gather(boxes, shown);
    }
    // The picture's texture serves the next cover.
    if (!spare.texture && under.texture && under.width == spareSize.width && under.height == spareSize.height) {
        spare.texture = std::move(under.texture);
        spare.width = under.width;
        spare.height = under.height;
    }
}

std::optional<size_t> KeptFrame::standInCover(const MovedWhole* moved, const std::vector<size_t>& covers, size_t end) {
    Picture& top = unders.back();
    const size_t below = covers.empty() ? 0 : covers.back();
    if (!top.firstAbove || (!top.holds && !top.isStale)) return std::nullopt;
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
    SDL_Texture* picture = source.texture.get();
    if (SDL_SetTextureBlendMode(picture, keptFrame::shadedBlending()) != 0 ||
        SDL_SetTextureAlphaMod(picture, shade.a) != 0) {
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
        filled += int64_t{box.width} * box.height;
    }
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    return true;
}

// A box is drawn from the source kept shaded where what is over the shade changed in it, as it is likely to change
// there again, or where little of the tiles that it reaches is stale; what of the tiles that it reaches does not hold
// the source shaded yet is shaded first, as the shade once over the whole screen draws it: cleared to the shade's
// colour and the source blended over that by what the shade leaves of it. Where
// only what lies under the shade changed, such as the board breathing under a dialog, shading the tiles anew would
// cost more than drawing the source and the shade there again, as it is likely to change there again: they are left
// stale, and the box is drawn so.
bool KeptFrame::composeShaded(SDL_Renderer* renderer, Picture& target, Shaded& state, const Picture& source,
                              const Painter::Vertex& shade, const DrawList& above,
                              const std::vector<Damage::Box>& boxes, const std::vector<Damage::Box>& sourceChanged,
                              const std::vector<Damage::Box>& changedOver, const Damage::Box& screen) {
    Picture& kept = state.picture;
    const int columns = (screen.width + shadedTile - 1) / shadedTile;
    const int rows = (screen.height + shadedTile - 1) / shadedTile;
    const bool isOtherShade = !state.shade || state.shade->r != shade.r || state.shade->g != shade.g ||
                              state.shade->b != shade.b || state.shade->a != shade.a;
    const bool isNew = !kept.holds || isOtherShade || state.columns != columns ||
                       state.tiles.size() != static_cast<size_t>(columns * rows);
    const bool wasAskedAhead = std::exchange(state.wasAskedAhead, false);
    // Without something over the shade that changes, a new shaded picture would serve what lies under it alone.
    if ((isNew && changedOver.empty()) || !source.texture || !source.holds) {
        releaseShaded(state);
        return false;
    }
    const auto tileBox = [&](int row, int column) {
        const int x = column * shadedTile, y = row * shadedTile;
        return Damage::Box{x, y, std::min(shadedTile, screen.width - x), std::min(shadedTile, screen.height - y)};
    };
    const auto eachTile = [&](const Damage::Box& box, const auto& take) {
        const int left = std::clamp(box.x / shadedTile, 0, columns - 1);
        const int right = std::clamp((box.x + box.width - 1) / shadedTile, 0, columns - 1);
        const int top = std::clamp(box.y / shadedTile, 0, rows - 1);
        const int bottom = std::clamp((box.y + box.height - 1) / shadedTile, 0, rows - 1);
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column) take(row, column);
    };
    const auto tileAt = [&](int row, int column) { return static_cast<size_t>(row * columns + column); };
    const auto pixelsOf = [](const Damage::Box& box) { return int64_t{box.width} * box.height; };
    if (isNew) {
        state.tiles.resize(static_cast<size_t>(columns * rows));
        eachTile(screen, [&](int row, int column) { state.tiles[tileAt(row, column)] = tileBox(row, column); });
        state.columns = columns;
        state.shade = shade;
    }
    // A change of a few pixels leaves only them to be shaded anew, not the whole tile.
    for (const Damage::Box& box : sourceChanged) {
        eachTile(box, [&](int row, int column) {
            const Damage::Box tile = tileBox(row, column);
            const int left = std::max(box.x, tile.x), top = std::max(box.y, tile.y);
            const int right = std::min(box.x + box.width, tile.x + tile.width);
            const int bottom = std::min(box.y + box.height, tile.y + tile.height);
            if (right <= left || bottom <= top) return;
            Damage::Box& stale = state.tiles[tileAt(row, column)];
            if (pixelsOf(stale) == 0) {
                stale = {left, top, right - left, bottom - top};
                return;
            }
            const int x = std::min(stale.x, left), y = std::min(stale.y, top);
            stale = {x, y, std::max(stale.x + stale.width, right) - x, std::max(stale.y + stale.height, bottom) - y};
        });
    }

    // What the frame costs so, in pixels filled: the tiles shaded, each box copied from the shaded picture, and the
    // source with the shade over it in the others.
    std::vector<uint8_t> wanted(state.tiles.size(), 0);
    // Where what lies over the shade hides a large part of a box, or all of it, nothing under it is copied there.
    std::vector<Damage::Box> fromShaded, drawnOver, hidden, pieces;
    for (const Damage::Box& box : boxes) {
        for (const Damage::Box& piece : piecesIn(renderer, above, box))
            (above.coveredFrom(areaOf(piece)) >= 0 ? hidden : pieces).push_back(piece);
    }
    int64_t area = 0, drawn = 0;
    for (const Damage::Box& box : pieces) {
        const int64_t size = int64_t{box.width} * box.height;
        area += size;
        int64_t stale = 0;
        eachTile(box, [&](int row, int column) { stale += pixelsOf(state.tiles[tileAt(row, column)]); });
        const bool changesOver =
            std::ranges::any_of(changedOver, [&](const Damage::Box& over) { return over.overlaps(box); });
        if (stale > 0 && !changesOver && 2 * stale >= size) {
            drawnOver.push_back(box);
            drawn += 2 * size;
            continue;
        }
        fromShaded.push_back(box);
        drawn += size;
        eachTile(box, [&](int row, int column) {
            if (pixelsOf(state.tiles[tileAt(row, column)]) > 0) wanted[tileAt(row, column)] = 1;
        });
    }
    int64_t tilesWanted = 0;
    eachTile(screen, [&](int row, int column) {
        if (wanted[tileAt(row, column)]) tilesWanted += pixelsOf(state.tiles[tileAt(row, column)]);
    });
    // Filling tiles over half the screen costs more than clearing all of it.
    const int64_t all = int64_t{screen.width} * screen.height;
    const bool shadesAll = 2 * tilesWanted > all;
    drawn += shadesAll ? all : 2 * tilesWanted;
    // Where the boxes cover more than half the screen, the source shaded over all of it at once may cost less. A new
    // shaded picture is not begun in such a frame, which would shade the whole screen and copy most of it again on top
    // of what it draws, such as a dialog that still rises with the rays turning behind it as its shade settles: it is
    // begun in the first frame in which it costs less, or shaded whole between two frames. Where the time between did
    // not hold that, as on a busy machine, a frame that has room for it beside the rest begins it itself, with its
    // texture at hand, if the frames after it save at least half of what it costs them: a dialog that still rises and
    // fades in over half of the screen, such as a role's stories, copies it where the dialog was and is instead of
    // drawing the shade over all of the screen in each of its last frames, and a dialog tapped open over it meanwhile
    // finds it at hand for what lies under its own shade.
    const bool isAtHand = kept.texture || (shadedAhead.texture && shadedAhead.width == screen.width &&
                                           shadedAhead.height == screen.height);
    const bool beginsNow = isNew && wasAskedAhead && isAtHand && 3 * area <= 2 * all &&
                           static_cast<double>(filled + drawn + area) <= keptFrame::risingFramePixels;
    if (fromShaded.empty() || (2 * area > all && drawn >= all && !beginsNow)) {
        if (isNew) releaseShaded(state);
        // Shaded whole between the frames, it would cost the next frame less than the shade over all of it.
        const int64_t shading = shadesAll ? all : 2 * tilesWanted;
        if (!fromShaded.empty() && drawn - shading < all) {
            state.shadesAhead = shade;
            state.wasAskedAhead = true;
        }
        return false;
    }
    takeScreenOutside(renderer, target, boxes, screen);
    if (!kept.texture && shadedAhead.texture && shadedAhead.width == screen.width &&
        shadedAhead.height == screen.height) {
        std::swap(kept.texture, shadedAhead.texture);
        kept.width = screen.width;
        kept.height = screen.height;
    }
    if (!makeTexture(renderer, kept, screen)) {
        releaseShaded(state);
        return false;
    }
    kept.holds = true;
    if (shadesAll) std::ranges::fill(wanted, 0);

    // With every tile that the boxes reach shaded already, the shaded picture is not drawn into at all.
    if (shadesAll || std::ranges::any_of(wanted, [](uint8_t isWanted) { return isWanted != 0; })) {
        SDL_Texture* picture = source.texture.get();
        if (SDL_SetRenderTarget(renderer, kept.texture.get()) != 0 ||
            SDL_SetTextureBlendMode(picture, keptFrame::shadedBlending()) != 0 ||
            SDL_SetTextureAlphaMod(picture, shade.a) != 0) {
            SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
            releaseShaded(state);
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
            filled += all;
            std::ranges::fill(state.tiles, Damage::Box{});
        }
        // Tiles never shaded yet are shaded a run of them in a row at once; in others, what went stale; and runs that
        // lie close, as one.
        std::vector<std::vector<Damage::Box>> runs(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns;) {
                const size_t at = tileAt(row, column);
                if (!wanted[at]) {
                    ++column;
                    continue;
                }
                const bool isWhole = state.tiles[at] == tileBox(row, column);
                Damage::Box run = state.tiles[at];
                state.tiles[at] = {};
                ++column;
                while (isWhole && column < columns && wanted[tileAt(row, column)] &&
                       state.tiles[tileAt(row, column)] == tileBox(row, column)) {
                    run.width += state.tiles[tileAt(row, column)].width;
                    state.tiles[tileAt(row, column++)] = {};
                }
                runs[static_cast<size_t>(row)].push_back(run);
            }
        }
        for (const Damage::Box& box : joinedClose(runs)) {
            const SDL_Rect rect{box.x, box.y, box.width, box.height};
            SDL_RenderSetClipRect(renderer, &rect);
            SDL_RenderFillRect(renderer, &rect);
            SDL_RenderCopy(renderer, picture, &rect, &rect);
            draws += 2;
            filled += 2 * pixelsOf(box);
        }
        SDL_SetTextureAlphaMod(picture, 255);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawBlendMode(renderer, blending);
    }
    SDL_SetRenderTarget(renderer, isScreen && &target == &frame ? nullptr : target.texture.get());
    for (const Damage::Box& box : fromShaded) {
        const SDL_Rect clip{box.x, box.y, box.width, box.height};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_RenderCopy(renderer, kept.texture.get(), &clip, &clip);
        ++draws;
        filled += int64_t{clip.w} * clip.h;
        drawBatches(renderer, above, target.damage.drawnVertices(), &box, flatShadeIndices);
    }
    for (const Damage::Box& box : hidden) {
        const SDL_Rect clip{box.x, box.y, box.width, box.height};
        SDL_RenderSetClipRect(renderer, &clip);
        drawBatches(renderer, above, target.damage.drawnVertices(), &box, flatShadeIndices);
    }
    if (!drawnOver.empty()) composeOver(renderer, target, source, above, drawnOver, nullptr, screen);
    target.holds = true;
    return true;
}

void KeptFrame::releaseShaded(Shaded& kept) {
    kept.picture.texture.reset();
    kept.picture.holds = false;
    kept.shade.reset();
    kept.tiles.clear();
    kept.wasAskedAhead = false;
}

int64_t KeptFrame::shadeAhead(SDL_Renderer* renderer, Shaded& kept, const Picture& source, double pixelsLeft) {
    const Painter::Vertex shade = *std::exchange(kept.shadesAhead, std::nullopt);
    const Damage::Box screen = drawnFor;
    const int64_t all = int64_t{screen.width} * screen.height;
    Picture& picture = kept.picture;
    const bool isAtHand = picture.texture || (shadedAhead.texture && shadedAhead.width == screen.width &&
                                              shadedAhead.height == screen.height);
    // Making a texture of the screen's size takes some milliseconds of its own.
    const double makingPixels = isAtHand ? 0 : static_cast<double>(all);
    if (!source.holds || !source.texture || pixelsLeft < static_cast<double>(all) + makingPixels) return 0;
    // A renderer that cannot blend so makes no texture for it.
    SDL_Texture* unshaded = source.texture.get();
    if (SDL_SetTextureBlendMode(unshaded, keptFrame::shadedBlending()) != 0) {
        SDL_SetTextureBlendMode(unshaded, SDL_BLENDMODE_NONE);
        return 0;
    }
    if (!picture.texture && shadedAhead.texture) {
        std::swap(picture.texture, shadedAhead.texture);
        picture.width = shadedAhead.width;
        picture.height = shadedAhead.height;
        shadedAhead.width = shadedAhead.height = 0;
    }
    if (!makeTexture(renderer, picture, screen) || SDL_SetRenderTarget(renderer, picture.texture.get()) != 0 ||
        SDL_SetTextureAlphaMod(unshaded, shade.a) != 0) {
        SDL_SetTextureBlendMode(unshaded, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(renderer, nullptr);
        releaseShaded(kept);
        return 0;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, shade.r, shade.g, shade.b, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, unshaded, nullptr, nullptr);
    SDL_SetTextureAlphaMod(unshaded, 255);
    SDL_SetTextureBlendMode(unshaded, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, nullptr);
    const int columns = (screen.width + shadedTile - 1) / shadedTile;
    const int rows = (screen.height + shadedTile - 1) / shadedTile;
    kept.tiles.assign(static_cast<size_t>(columns * rows), Damage::Box{});
    kept.columns = columns;
    kept.shade = shade;
    picture.holds = true;
    return all;
}
