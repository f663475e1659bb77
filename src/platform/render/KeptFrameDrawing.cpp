#include <algorithm>
#include <limits>
#include <span>

#include "platform/render/KeptFrame.h"
#include "platform/render/KeptFrameParts.h"

using keptFrame::areaOf;
using keptFrame::flatShadeOver;

namespace {

// The pixels that drawing the part hidden on its own leaves undrawn, up to `enough`: the part itself, which is cleared
// or copied first elsewhere, and again for each shape drawn before the one that hides it that reaches over all of it,
// looked for from the nearest under that shape down, among a few hundred triangles at most.
int64_t pixelsSaved(const DrawList& list, const Damage::Box& hidden, int64_t enough) {
    constexpr int mostTriangles = 512;
    const int64_t area = int64_t{hidden.width} * hidden.height;
    int64_t saved = area;
    const int cover = list.coveredFrom(keptFrame::areaOf(hidden));
    const auto left = static_cast<float>(hidden.x), right = static_cast<float>(hidden.x + hidden.width);
    const auto top = static_cast<float>(hidden.y), bottom = static_cast<float>(hidden.y + hidden.height);
    int looked = 0;
    for (size_t batch = list.batches.size(); batch-- > 0 && saved < enough && looked < mostTriangles;) {
        const int firstVertex = list.batches[batch].firstVertex;
        if (firstVertex >= cover) continue;
        const Painter::Vertex* corners = list.vertices.data() + firstVertex;
        for (int at = keptFrame::firstIndexOf(list, batch + 1) - 3;
             at >= list.batches[batch].firstIndex && saved < enough && looked < mostTriangles; at -= 3) {
            const int* triangle = list.indices.data() + at;
            if (firstVertex + std::max({triangle[0], triangle[1], triangle[2]}) >= cover) continue;
            ++looked;
            const Painter::Vertex &a = corners[triangle[0]], &b = corners[triangle[1]], &c = corners[triangle[2]];
            // A rectangle is two triangles, each of which reaches over it as far as its bounds tell.
            if (std::min({a.x, b.x, c.x}) <= left && std::max({a.x, b.x, c.x}) >= right &&
                std::min({a.y, b.y, c.y}) <= top && std::max({a.y, b.y, c.y}) >= bottom)
                saved += area / 2;
        }
    }
    return saved;
}

// Whether the cut saves more than the pieces it adds cost: `piecePixels` for each of them.
bool isWorthCutting(const DrawList& list, const Damage::Cut& cut) {
    if (!cut.hidden) return false;
    const int64_t cost = keptFrame::piecePixels * static_cast<int64_t>(cut.around.size());
    return pixelsSaved(list, *cut.hidden, cost) >= cost;
}

// The pixels that drawing the part hidden on its own leaves undrawn in a box drawn whole, which is cleared first
// unless a shape drawn from `floor` on hides all of it: the part itself where that is cleared, and again for each
// shape drawn from there on before the one that hides the part that reaches over all of it. Those are looked for
// among the opaque shapes, such as the layers of a dialog's panel under a list on it, and among the triangles as above;
// the more that either finds counts.
int64_t pixelsSavedUnder(const DrawList& list, const Damage::Box& hidden, int floor, int64_t enough) {
    constexpr int mostTriangles = 512;
    const int64_t area = int64_t{hidden.width} * hidden.height;
    const int64_t cleared = floor < 0 ? area : 0;
    const Rect part = keptFrame::areaOf(hidden);
    const int cover = list.coveredFrom(part);
    int64_t underOpaque = 0;
    for (const DrawList::Opaque& shape : list.opaque) {
        if (shape.vertex >= floor && shape.vertex < cover && shape.box.min.x <= part.min.x &&
            shape.box.min.y <= part.min.y && shape.box.max.x >= part.max.x && shape.box.max.y >= part.max.y)
            underOpaque += area;
    }
    int64_t reaching = 0;
    const auto isEnough = [&] { return cleared + std::max(reaching, underOpaque) >= enough; };
    const auto left = static_cast<float>(hidden.x), right = static_cast<float>(hidden.x + hidden.width);
    const auto top = static_cast<float>(hidden.y), bottom = static_cast<float>(hidden.y + hidden.height);
    int looked = 0;
    for (size_t batch = list.batches.size(); batch-- > 0 && !isEnough() && looked < mostTriangles;) {
        const int firstVertex = list.batches[batch].firstVertex;
        if (firstVertex >= cover) continue;
        if (keptFrame::firstVertexOf(list, batch + 1) <= floor) break;
        const Painter::Vertex* corners = list.vertices.data() + firstVertex;
        for (int at = keptFrame::firstIndexOf(list, batch + 1) - 3;
             at >= list.batches[batch].firstIndex && !isEnough() && looked < mostTriangles; at -= 3) {
            const int* triangle = list.indices.data() + at;
            const int last = firstVertex + std::max({triangle[0], triangle[1], triangle[2]});
            if (last >= cover) continue;
            // What is drawn before the shape that hides the whole box is left out of all of it already.
            if (last < floor) break;
            ++looked;
            const Painter::Vertex &a = corners[triangle[0]], &b = corners[triangle[1]], &c = corners[triangle[2]];
            if (std::min({a.x, b.x, c.x}) <= left && std::max({a.x, b.x, c.x}) >= right &&
                std::min({a.y, b.y, c.y}) <= top && std::max({a.y, b.y, c.y}) >= bottom)
                reaching += area / 2;
        }
    }
    return cleared + std::max(reaching, underOpaque);
}

// SDL's software renderer draws an upright rectangle of one colour as a stretched copy of the texels under it, and
// under a clip it shrinks that copy to the part inside, rounded to whole texels: a part of less than half a texel, such
// as a sliver of a button's stretched middle at the clip's edge, then comes to none, and nothing is drawn there. Along
// a stretch of a single texel the picture is the same everywhere, so there the rectangle itself is cut to the box, its
// texel left whole. A longer stretch is cut to the box with the texels that the part inside reaches into, at least one,
// as the renderer would stretch whole texels over it, but none of it left out. A rectangle that reaches beyond the
// picture drawn into is left whole: the renderer stretches all of it before it cuts it. The batch's vertices are copied
// into `cut` once one must be; gives whether they were.
bool cutStretchesToBox(std::span<const Painter::Vertex> vertices, std::span<const int> triangles, Vec2 texels,
                       const Damage::Box& box, Vec2 target, std::vector<Painter::Vertex>& cut) {
    constexpr float oneTexel = 1.001f;
    const auto boxLeft = static_cast<float>(box.x), boxRight = static_cast<float>(box.x + box.width);
    const auto boxTop = static_cast<float>(box.y), boxBottom = static_cast<float>(box.y + box.height);
    bool isCopied = false;
    for (size_t at = 0; at + 5 < triangles.size(); at += 3) {
        // A rectangle is the two triangles (a, b, c) and (a, c, d).
        if (triangles[at + 3] != triangles[at] || triangles[at + 4] != triangles[at + 2]) continue;
        const std::array<int, 4> indices{triangles[at], triangles[at + 1], triangles[at + 2], triangles[at + 5]};
        at += 3;
        std::array<const Painter::Vertex*, 4> corners{};
        for (size_t corner = 0; corner < corners.size(); ++corner)
            corners[corner] =
                isCopied ? &cut[static_cast<size_t>(indices[corner])] : &vertices[static_cast<size_t>(indices[corner])];
        const Painter::Vertex& first = *corners[0];
        const auto isOfOneColour = [&](const Painter::Vertex* corner) {
            return corner->r == first.r && corner->g == first.g && corner->b == first.b && corner->a == first.a;
        };
        if (!std::ranges::all_of(corners, isOfOneColour)) continue;
        float left = first.x, right = first.x, top = first.y, bottom = first.y;
        for (const Painter::Vertex* corner : corners) {
            left = std::min(left, corner->x);
            right = std::max(right, corner->x);
            top = std::min(top, corner->y);
            bottom = std::max(bottom, corner->y);
        }
        // The texture's coordinate on each side, the same at both corners there.
        std::optional<float> uLeft, uRight, vTop, vBottom;
        bool isUpright = true;
        // The painter's arithmetic may leave the two corners of a side a little apart on the page, well within a texel.
        constexpr float sameTexel = 0.01f;
        const auto keep = [&](std::optional<float>& side, float value, float texelsAlong) {
            if (side && std::abs(*side - value) * texelsAlong > sameTexel) isUpright = false;
            side = value;
        };
        for (const Painter::Vertex* corner : corners) {
            const bool onLeft = corner->x == left, onTop = corner->y == top;
            if ((!onLeft && corner->x != right) || (!onTop && corner->y != bottom)) isUpright = false;
            keep(onLeft ? uLeft : uRight, corner->u, texels.x);
            keep(onTop ? vTop : vBottom, corner->v, texels.y);
        }
        if (!isUpright || !uLeft || !uRight || !vTop || !vBottom) continue;
        const bool isInside = left >= 0 && top >= 0 && right <= target.x && bottom <= target.y;
        // The texel that a coordinate falls in, as the renderer takes it.
        const auto texelOf = [](float u, float along) { return static_cast<float>(static_cast<int>(u * along)); };
        // How the rectangle is cut along an axis: not at all, keeping its single texel, or with the texels reached.
        enum class Cut { None, Texel, Texels };
        const auto cutOf = [&](float from, float to, float low, float high, float uFrom, float uTo, float along) {
            if (from >= low && to <= high) return Cut::None;
            if (std::abs(uTo - uFrom) * along <= oneTexel) return Cut::Texel;
            const bool isStretched = texelOf(uTo, along) - texelOf(uFrom, along) != to - from;
            return isStretched && isInside && uTo > uFrom ? Cut::Texels : Cut::None;
        };
        const Cut across = cutOf(left, right, boxLeft, boxRight, *uLeft, *uRight, texels.x);
        const Cut down = cutOf(top, bottom, boxTop, boxBottom, *vTop, *vBottom, texels.y);
        if (across == Cut::None && down == Cut::None) continue;
        if (!std::exchange(isCopied, true)) cut.assign(vertices.begin(), vertices.end());
        // Along a cut edge, the texel under it is taken whole, from the middle of its texel so that the renderer takes
        // that one.
        const auto texelsReached = [&](float from, float to, float low, float high, float uFrom, float uTo,
                                       float along) -> std::pair<float, float> {
            const float first = texelOf(uFrom, along), end = texelOf(uTo, along);
            const float perPixel = (end - first) / (to - from);
            const float start = from < low ? std::floor(first + (low - from) * perPixel) : first;
            const float stop = to > high ? std::max(std::ceil(first + (high - from) * perPixel), start + 1) : end;
            return {from < low ? (start + 0.5f) / along : uFrom, to > high ? (stop + 0.5f) / along : uTo};
        };
        const auto [uFirst, uLast] = across == Cut::Texels
                                         ? texelsReached(left, right, boxLeft, boxRight, *uLeft, *uRight, texels.x)
                                         : std::pair{*uLeft, *uRight};
        const auto [vFirst, vLast] = down == Cut::Texels
                                         ? texelsReached(top, bottom, boxTop, boxBottom, *vTop, *vBottom, texels.y)
                                         : std::pair{*vTop, *vBottom};
        for (const int index : indices) {
            Painter::Vertex& corner = cut[static_cast<size_t>(index)];
            const bool onLeft = corner.x == left, onTop = corner.y == top;
            if (across != Cut::None) corner.x = std::clamp(corner.x, boxLeft, boxRight);
            if (down != Cut::None) corner.y = std::clamp(corner.y, boxTop, boxBottom);
            if (across == Cut::Texels) corner.u = onLeft ? uFirst : uLast;
            if (down == Cut::Texels) corner.v = onTop ? vFirst : vLast;
        }
    }
    return isCopied;
}

// The size of what the renderer draws into.
Vec2 targetSize(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(renderer, &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Where the software renderer's copy of an upright picture cut by the box samples its texels apart from the copy
// uncut: it cuts the source to the box in whole texels and stretches those over the part inside anew. A picture copied
// texel for texel is cut exactly, and so is a stretch of a single texel, which is cut to the box before, and one that
// reaches beyond the picture drawn into, which the renderer stretches whole before it cuts it.
void noteResampledIn(std::span<const Painter::Vertex> vertices, std::span<const int> triangles, Vec2 texels,
                     const Damage::Box& box, Vec2 target, std::vector<Damage::Box>& resampled) {
    constexpr float exactly = 0.01f;
    for (size_t at = 0; at + 5 < triangles.size(); at += 3) {
        if (triangles[at + 3] != triangles[at] || triangles[at + 4] != triangles[at + 2]) continue;
        const std::array<int, 4> indices{triangles[at], triangles[at + 1], triangles[at + 2], triangles[at + 5]};
        at += 3;
        float left = vertices[static_cast<size_t>(indices[0])].x, right = left;
        float top = vertices[static_cast<size_t>(indices[0])].y, bottom = top;
        float uLeft = 1, uRight = 0, vTop = 1, vBottom = 0;
        for (const int index : indices) {
            const Painter::Vertex& corner = vertices[static_cast<size_t>(index)];
            left = std::min(left, corner.x), right = std::max(right, corner.x);
            top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
            uLeft = std::min(uLeft, corner.u), uRight = std::max(uRight, corner.u);
            vTop = std::min(vTop, corner.v), vBottom = std::max(vBottom, corner.v);
        }
        const auto boxLeft = static_cast<float>(box.x), boxRight = static_cast<float>(box.x + box.width);
        const auto boxTop = static_cast<float>(box.y), boxBottom = static_cast<float>(box.y + box.height);
        const float across = (uRight - uLeft) * texels.x, down = (vBottom - vTop) * texels.y;
        const bool cutAcross =
            (left < boxLeft || right > boxRight) && std::abs(across - (right - left)) > exactly && across > 1 + exactly;
        const bool cutDown =
            (top < boxTop || bottom > boxBottom) && std::abs(down - (bottom - top)) > exactly && down > 1 + exactly;
        if ((!cutAcross && !cutDown) || left < 0 || top < 0 || right > target.x || bottom > target.y) continue;
        const int x = static_cast<int>(std::floor(std::max(left, boxLeft)));
        const int y = static_cast<int>(std::floor(std::max(top, boxTop)));
        const int endX = static_cast<int>(std::ceil(std::min(right, boxRight)));
        const int endY = static_cast<int>(std::ceil(std::min(bottom, boxBottom)));
        if (endX > x && endY > y) resampled.push_back({x, y, endX - x, endY - y});
    }
}

}  // namespace

void keptFrame::joinNear(std::vector<Damage::Box>& boxes) {
    const auto pixelsIn = [](const Damage::Box& box) { return int64_t{box.width} * box.height; };
    for (bool joining = true; joining;) {
        joining = false;
        for (size_t a = 0; a < boxes.size() && !joining; ++a) {
            for (size_t b = a + 1; b < boxes.size() && !joining; ++b) {
                const int x = std::min(boxes[a].x, boxes[b].x), y = std::min(boxes[a].y, boxes[b].y);
                const Damage::Box both{x, y, std::max(boxes[a].x + boxes[a].width, boxes[b].x + boxes[b].width) - x,
                                       std::max(boxes[a].y + boxes[a].height, boxes[b].y + boxes[b].height) - y};
                if (pixelsIn(both) - pixelsIn(boxes[a]) - pixelsIn(boxes[b]) > nearPixels) continue;
                bool isClear = true;
                for (size_t other = 0; other < boxes.size() && isClear; ++other)
                    isClear = other == a || other == b || !both.overlaps(boxes[other]);
                if (!isClear) continue;
                boxes[a] = both;
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
                joining = true;
            }
        }
    }
}

// Where the part that the shape drawn last hides is too small to pay for its pieces, such as a row's icon in a
// list scrolled, the largest part that a shape hides is cut out instead, and where that one is too, the box stays
// whole.
std::vector<Damage::Box> keptFrame::piecesOf(const DrawList& list, const Damage::Box& box, int cuts) {
    Damage::Cut cut = Damage::cutAroundHidden(list, box, -1, true);
    if (!isWorthCutting(list, cut)) cut = Damage::cutAroundHidden(list, box, -1, false);
    if (!isWorthCutting(list, cut)) return {box};
    std::vector<Damage::Box> pieces(1, *cut.hidden);
    for (const Damage::Box& around : cut.around) {
        if (cuts <= 1) {
            pieces.push_back(around);
            continue;
        }
        const std::vector<Damage::Box> inside = piecesOf(list, around, cuts - 1);
        pieces.insert(pieces.end(), inside.begin(), inside.end());
    }
    return pieces;
}

std::vector<Damage::Box> keptFrame::wholePiecesOf(const DrawList& list, const Damage::Box& box, int cuts) {
    const int floor = list.coveredFrom(areaOf(box));
    // Of the part that the shape drawn last hides and the largest part that one hides, the one that saves more.
    const Damage::Cut latest = Damage::cutAroundHidden(list, box, floor, true);
    const Damage::Cut largest = Damage::cutAroundHidden(list, box, floor, false);
    constexpr int64_t all = std::numeric_limits<int64_t>::max();
    const int64_t byLatest = latest.hidden ? pixelsSavedUnder(list, *latest.hidden, floor, all) : 0;
    const int64_t byLargest =
        largest.hidden && largest.hidden != latest.hidden ? pixelsSavedUnder(list, *largest.hidden, floor, all) : 0;
    const Damage::Cut& cut = byLargest > byLatest ? largest : latest;
    const int64_t cost = piecePixels * static_cast<int64_t>(cut.around.size());
    if (!cut.hidden || std::max(byLatest, byLargest) < cost) return {box};
    std::vector<Damage::Box> pieces;
    const auto add = [&](const Damage::Box& part, int deeper) {
        if (deeper <= 0) {
            pieces.push_back(part);
            return;
        }
        const std::vector<Damage::Box> inside = wholePiecesOf(list, part, deeper);
        pieces.insert(pieces.end(), inside.begin(), inside.end());
    };
    // What lies over the part is cut so again, from the shape that hides it on, as deep as the box: each cut there is
    // around a shape drawn later, so that it ends.
    add(*cut.hidden, cuts);
    for (const Damage::Box& around : cut.around) add(around, cuts - 1);
    return pieces;
}

std::optional<Painter::Vertex> keptFrame::flatShadeOver(const DrawList& above,
                                                        const std::vector<Painter::Vertex>& vertices,
                                                        const Damage::Box& box) {
    if (above.batches.empty()) return std::nullopt;
    const Painter::Batch& first = above.batches.front();
    const size_t end =
        above.batches.size() > 1 ? static_cast<size_t>(above.batches[1].firstIndex) : above.indices.size();
    const auto firstIndex = static_cast<size_t>(first.firstIndex);
    if (end < firstIndex + KeptFrame::flatShadeIndices || vertices.size() < static_cast<size_t>(first.firstVertex) + 4)
        return std::nullopt;
    for (size_t i = firstIndex; i < firstIndex + KeptFrame::flatShadeIndices; ++i)
        if (above.indices[i] < 0 || above.indices[i] > 3) return std::nullopt;
    const Painter::Vertex& corner = vertices[first.firstVertex];
    float left = corner.x, top = corner.y, right = corner.x, bottom = corner.y;
    for (int i = 1; i < 4; ++i) {
        const Painter::Vertex& other = vertices[first.firstVertex + i];
        if (other.r != corner.r || other.g != corner.g || other.b != corner.b || other.a != corner.a ||
            other.u != corner.u || other.v != corner.v)
            return std::nullopt;
        left = std::min(left, other.x), right = std::max(right, other.x);
        top = std::min(top, other.y), bottom = std::max(bottom, other.y);
    }
    if (left > static_cast<float>(box.x) || top > static_cast<float>(box.y) ||
        right < static_cast<float>(box.x + box.width) || bottom < static_cast<float>(box.y + box.height))
        return std::nullopt;
    return corner;
}

// Draws again the parts of the picture where the list differs from the one that it was last drawn from, and gives
// them.
std::vector<Damage::Box> KeptFrame::redraw(SDL_Renderer* renderer, Picture& picture, const DrawList& list,
                                           const Damage::Box& screen, bool whole, Damage::Pace pace,
                                           const std::vector<Damage::Box>& alsoChanged, bool isClear,
                                           std::span<const DrawList::Opaque> over) {
    std::vector<Damage::Box> boxes = changesIn(renderer, picture, list, screen, whole, pace, alsoChanged, over);
    redrawIn(renderer, picture, list, screen, boxes, isClear);
    return boxes;
}

std::vector<Damage::Box> KeptFrame::changesIn(SDL_Renderer* renderer, Picture& picture, const DrawList& list,
                                              const Damage::Box& screen, bool whole, Damage::Pace pace,
                                              const std::vector<Damage::Box>& alsoChanged,
                                              std::span<const DrawList::Opaque> over) {
    if (whole || (!picture.holds && !picture.isStale)) picture.damage.forget();
    picture.damage.samplesWholeTexels(drawsBySoftware(renderer));
    std::vector<Damage::Box> boxes = picture.damage.since(list, screen, pace, over);
    for (const Damage::Box& box : alsoChanged) Damage::gather(boxes, box);
    keptFrame::joinNear(boxes);
    return boxes;
}

void KeptFrame::redrawIn(SDL_Renderer* renderer, Picture& picture, const DrawList& list, const Damage::Box& screen,
                         const std::vector<Damage::Box>& boxes, bool isClear,
                         const std::vector<Painter::Vertex>* drawnVertices) {
    const std::vector<Painter::Vertex>& vertices = drawnVertices ? *drawnVertices : picture.damage.drawnVertices();
    SDL_SetRenderTarget(renderer, isScreen && &picture == &frame ? nullptr : picture.texture.get());
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blending);
    const SDL_Color clear = isClear ? SDL_Color{0, 0, 0, 0} : background;
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    if (boxes.size() == 1 && boxes.front() == screen) {
        // Clearing the whole picture costs the rasteriser far less than filling it, and every triangle reaches into it.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        const std::vector<Damage::Box> pieces = piecesIn(renderer, list, screen, true);
        if (pieces.size() == 1) {
            drawBatches(renderer, list, vertices);
        } else {
            for (const Damage::Box& piece : pieces) {
                const SDL_Rect clip{piece.x, piece.y, piece.width, piece.height};
                SDL_RenderSetClipRect(renderer, &clip);
                drawBatches(renderer, list, vertices, &piece);
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        picture.holds = true;
        picture.isStale = false;
        return;
    }
    for (const Damage::Box& box : boxes) {
        for (const Damage::Box& piece : piecesIn(renderer, list, box)) {
            const SDL_Rect clip{piece.x, piece.y, piece.width, piece.height};
            SDL_RenderSetClipRect(renderer, &clip);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            // What a shape of the list hides wholly is drawn over by it, whatever was there.
            if (list.coveredFrom(areaOf(piece)) < 0) {
                SDL_RenderFillRect(renderer, &clip);
                ++draws;
                filled += int64_t{clip.w} * clip.h;
            }
            SDL_SetRenderDrawBlendMode(renderer, blending);
            drawBatches(renderer, list, vertices, &piece);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    picture.holds = true;
    picture.isStale = false;
}

void KeptFrame::composeOver(SDL_Renderer* renderer, Picture& target, const Picture& source, const DrawList& above,
                            const std::vector<Damage::Box>& boxes, const std::vector<Damage::Box>* sourceChanged,
                            const Damage::Box& whole) {
    takeScreenOutside(renderer, target, boxes, whole);
    if (sceneUnkept && &source == &unders.front() && &target == &frame) {
        drawSceneOnto(renderer, above, boxes, whole);
        target.holds = true;
        return;
    }
    SDL_SetRenderTarget(renderer, isScreen && &target == &frame ? nullptr : target.texture.get());
    // A shade still clear, as in the frame in which it comes, shows nothing: filling the screen with it costs the
    // rasteriser as much as copying the screen.
    const std::optional<Painter::Vertex> clearShade = flatShadeOver(above, target.damage.drawnVertices(), whole);
    const size_t leftOut = clearShade && clearShade->a == 0 ? flatShadeIndices : 0;
    for (const Damage::Box& box : boxes) {
        const std::vector<Damage::Box> pieces = piecesIn(renderer, above, box);
        // Where the target shows the source but for what changed in it, all of it is drawn once all of it changed.
        const bool isAllNew = !sourceChanged || std::ranges::find(*sourceChanged, whole) != sourceChanged->end();
        const std::optional<Painter::Vertex> shade =
            box != whole || !isAllNew ? std::nullopt : flatShadeOver(above, target.damage.drawnVertices(), box);
        // What lies under the opaque part is not copied.
        if (shade && shadeOnce(renderer, source, *shade, std::span(pieces).subspan(pieces.size() > 1 ? 1 : 0))) {
            for (const Damage::Box& piece : pieces) {
                const SDL_Rect clip{piece.x, piece.y, piece.width, piece.height};
                SDL_RenderSetClipRect(renderer, &clip);
                drawBatches(renderer, above, target.damage.drawnVertices(), &piece, flatShadeIndices);
            }
            continue;
        }
        for (const Damage::Box& piece : pieces) {
            const SDL_Rect clip{piece.x, piece.y, piece.width, piece.height};
            // Where what is drawn over the source hides it wholly, it need not be copied.
            const bool isHidden = above.coveredFrom(areaOf(piece)) >= 0;
            if (!sourceChanged && !isHidden) {
                SDL_RenderSetClipRect(renderer, &clip);
                SDL_RenderCopy(renderer, source.texture.get(), &clip, &clip);
                ++draws;
                filled += int64_t{clip.w} * clip.h;
            }
            for (const Damage::Box& changed :
                 sourceChanged && !isHidden ? *sourceChanged : std::vector<Damage::Box>{}) {
                const SDL_Rect part{changed.x, changed.y, changed.width, changed.height};
                SDL_Rect common{};
                if (!SDL_IntersectRect(&clip, &part, &common)) continue;
                SDL_RenderSetClipRect(renderer, &common);
                SDL_RenderCopy(renderer, source.texture.get(), &common, &common);
                ++draws;
                filled += int64_t{common.w} * common.h;
            }
            SDL_RenderSetClipRect(renderer, &clip);
            drawBatches(renderer, above, target.damage.drawnVertices(), &piece, leftOut);
        }
    }
    target.holds = true;
}

// The scene is drawn onto the frame in the boxes as it would be drawn into its picture, and what lies over the cover
// over it, but for a clear shade.
void KeptFrame::drawSceneOnto(SDL_Renderer* renderer, const DrawList& above, const std::vector<Damage::Box>& boxes,
                              const Damage::Box& screen) {
    const DrawList scene = *std::exchange(sceneUnkept, std::nullopt);
    redrawIn(renderer, frame, scene, screen, boxes, false, &unders.front().damage.drawnVertices());
    const std::vector<Painter::Vertex>& vertices = frame.damage.drawnVertices();
    const std::optional<Painter::Vertex> shade = flatShadeOver(above, vertices, screen);
    const size_t leftOut = shade && shade->a == 0 ? flatShadeIndices : 0;
    for (const Damage::Box& box : boxes) {
        for (const Damage::Box& piece : piecesIn(renderer, above, box)) {
            const SDL_Rect clip{piece.x, piece.y, piece.width, piece.height};
            SDL_RenderSetClipRect(renderer, &clip);
            drawBatches(renderer, above, vertices, &piece, leftOut);
        }
    }
}

void KeptFrame::keepScene(SDL_Renderer* renderer, const Damage::Box& screen) {
    const DrawList scene = *std::exchange(sceneUnkept, std::nullopt);
    redrawIn(renderer, unders.front(), scene, screen, {screen});
}

std::vector<Damage::Box> KeptFrame::piecesIn(SDL_Renderer* renderer, const DrawList& list, const Damage::Box& box,
                                             bool isWhole) {
    constexpr int deepCuts = 3;
    if (leavesOnly) return {box};
    if (drawsBySoftware(renderer)) return keptFrame::piecesOf(list, box, 1);
    return isWhole ? keptFrame::wholePiecesOf(list, box, deepCuts) : keptFrame::piecesOf(list, box, deepCuts);
}

// Only the triangles that reach into the box, when there is one: the driver's work grows with what it is given,
// whatever the clip leaves of it. The first indices of the first batch may be left out, as drawn already.
void KeptFrame::drawBatches(SDL_Renderer* renderer, const DrawList& list, const std::vector<Painter::Vertex>& vertices,
                            const Damage::Box* box, size_t leftOut) {
    const auto& batches = list.batches;
    const auto& indices = list.indices;
    const Painter::Batch end{nullptr, static_cast<int>(vertices.size()), static_cast<int>(indices.size())};
    // Nothing drawn before a shape that hides the whole box shows in it.
    const int hidden =
        box ? list.coveredFrom({{static_cast<float>(box->x), static_cast<float>(box->y)},
                                {static_cast<float>(box->x + box->width), static_cast<float>(box->y + box->height)}})
            : -1;
    for (size_t i = 0; i < batches.size(); ++i) {
        const Painter::Batch& batch = batches[i];
        const Painter::Batch& next = i + 1 < batches.size() ? batches[i + 1] : end;
        const Painter::Vertex* first = vertices.data() + batch.firstVertex;
        std::span<const int> drawn(indices.data() + batch.firstIndex + (i == 0 ? leftOut : 0),
                                   indices.data() + next.firstIndex);
        if (next.firstVertex <= hidden) continue;
        if (box) {
            reaching.clear();
            for (size_t corner = 0; corner + 2 < drawn.size(); corner += 3) {
                if (batch.firstVertex + std::max({drawn[corner], drawn[corner + 1], drawn[corner + 2]}) < hidden)
                    continue;
                const Painter::Vertex &a = first[drawn[corner]], &b = first[drawn[corner + 1]],
                                      &c = first[drawn[corner + 2]];
                if (std::max({a.x, b.x, c.x}) < box->x || std::min({a.x, b.x, c.x}) > box->x + box->width ||
                    std::max({a.y, b.y, c.y}) < box->y || std::min({a.y, b.y, c.y}) > box->y + box->height)
                    continue;
                reaching.insert(reaching.end(), drawn.begin() + corner, drawn.begin() + corner + 3);
            }
            if (reaching.empty()) continue;
            drawn = reaching;
            int width = 0, height = 0;
            if (drawsBySoftware(renderer) && batch.page &&
                SDL_QueryTexture(batch.page, nullptr, nullptr, &width, &height) == 0) {
                const std::span<const Painter::Vertex> own(first, vertices.data() + next.firstVertex);
                const Vec2 texels(static_cast<float>(width), static_cast<float>(height));
                const Vec2 target = targetSize(renderer);
                // Noted as drawn uncut: what is cut with the texels reached is sampled anew all the same.
                if (notesResampled) noteResampledIn(own, drawn, texels, *box, target, resampledBoxes);
                if (cutStretchesToBox(own, drawn, texels, *box, target, narrowed)) first = narrowed.data();
            }
        }
        // What the frame fills is counted as it is drawn: what is drawn ahead is weighed by it.
        for (size_t corner = 0; corner + 2 < drawn.size(); corner += 3) {
            const Painter::Vertex &a = first[drawn[corner]], &b = first[drawn[corner + 1]],
                                  &c = first[drawn[corner + 2]];
            double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            if (box) {
                // The share of its bounds that lies in the box.
                const float left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
                const float top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
                const float across = std::min(right, static_cast<float>(box->x + box->width)) -
                                     std::max(left, static_cast<float>(box->x));
                const float down = std::min(bottom, static_cast<float>(box->y + box->height)) -
                                   std::max(top, static_cast<float>(box->y));
                const float whole = (right - left) * (bottom - top);
                area = whole > 0 && across > 0 && down > 0 ? area * across * down / whole : 0;
            }
            filled += static_cast<int64_t>(area);
        }
        ++draws;
        SDL_RenderGeometry(renderer, batch.page, reinterpret_cast<const SDL_Vertex*>(first),
                           next.firstVertex - batch.firstVertex, drawn.data(), static_cast<int>(drawn.size()));
    }
}
