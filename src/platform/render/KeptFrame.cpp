#include "platform/render/KeptFrame.h"

#include <algorithm>
#include <span>

#include "platform/scene/SceneWalk.h"

namespace {

// Pixels filled in a frame by the new pictures drawn in bands: some six milliseconds of Mesa's software rasteriser on
// a phone-sized window.
constexpr double bandPixels = 2e6;

// A picture whose colours are already weighed by their opacity, as one drawn onto a clear one is.
SDL_BlendMode premultipliedBlending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// The batches of the list from one to another, as a list of their own.
DrawList batchesOf(const DrawList& list, size_t first, size_t end) {
    return list.before(end).from(first);
}

int firstVertexOf(const DrawList& list, size_t batch) {
    return batch < list.batches.size() ? list.batches[batch].firstVertex : static_cast<int>(list.vertices.size());
}

int firstIndexOf(const DrawList& list, size_t batch) {
    return batch < list.batches.size() ? list.batches[batch].firstIndex : static_cast<int>(list.indices.size());
}

// Adds the batches of another list from one to another, with the opaque shapes among them.
void appendBatches(DrawList& list, const DrawList& from, size_t first, size_t end) {
    if (first >= end) return;
    const int fromVertex = firstVertexOf(from, first), endVertex = firstVertexOf(from, end);
    const int vertexShift = static_cast<int>(list.vertices.size()) - fromVertex;
    const int indexShift = static_cast<int>(list.indices.size()) - firstIndexOf(from, first);
    list.vertices.insert(list.vertices.end(), from.vertices.begin() + fromVertex, from.vertices.begin() + endVertex);
    list.indices.insert(list.indices.end(), from.indices.begin() + firstIndexOf(from, first),
                        from.indices.begin() + firstIndexOf(from, end));
    for (size_t batch = first; batch < end; ++batch) {
        const DrawList::Batch& added = from.batches[batch];
        list.batches.push_back({added.page, added.firstVertex + vertexShift, added.firstIndex + indexShift});
    }
    for (const DrawList::Opaque& shape : from.opaque) {
        if (shape.vertex >= fromVertex && shape.vertex < endVertex)
            list.opaque.push_back({shape.box, shape.vertex + vertexShift});
    }
}

// Adds a run's picture between those corners as a batch of its own, and gives its index. Without corners the batch
// draws nothing. The picture hides what the run's opaque shapes hide, once it is drawn unfaded where the run stands,
// less a pixel for where it stands between pixels.
size_t appendPicture(DrawList& list, SDL_Texture* picture, const std::optional<std::array<Painter::Vertex, 4>>& corners,
                     const Painter& painter, const Painter::Whole& run) {
    const size_t batch = list.batches.size();
    const auto firstVertex = static_cast<int>(list.vertices.size());
    list.batches.push_back({picture, firstVertex, static_cast<int>(list.indices.size())});
    const std::array<Painter::Vertex, 4> drawn = corners.value_or(std::array<Painter::Vertex, 4>{});
    list.vertices.insert(list.vertices.end(), drawn.begin(), drawn.end());
    list.indices.insert(list.indices.end(), {0, 1, 2, 0, 2, 3});
    if (!corners || !std::ranges::all_of(*corners, [](const Painter::Vertex& corner) { return corner.a == 255; }))
        return batch;
    const int runFirst = firstVertexOf(painter, run.firstBatch), runEnd = firstVertexOf(painter, run.endBatch);
    for (const DrawList::Opaque& shape : painter.opaque) {
        if (shape.vertex < runFirst || shape.vertex >= runEnd) continue;
        if (const Rect inside = shape.box.grown(-1); !inside.empty()) list.opaque.push_back({inside, firstVertex});
    }
    return batch;
}

// SDL's software renderer draws an upright rectangle of one colour as a stretched copy of the texels under it, and
// under a clip it shrinks that copy to the part inside, in whole texels: a single texel stretched across a panel's
// middle or along its edge then comes to none, and nothing is drawn in the clip. Along such a stretch the picture is
// the same everywhere, so there the rectangle itself is cut to the box, its texels left whole. The batch's vertices are
// copied into `cut` once one must be; gives whether they were.
bool cutStretchesToBox(std::span<const Painter::Vertex> vertices, std::span<const int> triangles, Vec2 texels,
                       const Damage::Box& box, std::vector<Painter::Vertex>& cut) {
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
        const auto keep = [&](std::optional<float>& side, float value) {
            if (side && *side != value) isUpright = false;
            side = value;
        };
        for (const Painter::Vertex* corner : corners) {
            const bool onLeft = corner->x == left, onTop = corner->y == top;
            if ((!onLeft && corner->x != right) || (!onTop && corner->y != bottom)) isUpright = false;
            keep(onLeft ? uLeft : uRight, corner->u);
            keep(onTop ? vTop : vBottom, corner->v);
        }
        if (!isUpright || !uLeft || !uRight || !vTop || !vBottom) continue;
        const bool cutsAcross =
            std::abs(*uRight - *uLeft) * texels.x <= oneTexel && (left < boxLeft || right > boxRight);
        const bool cutsDown = std::abs(*vBottom - *vTop) * texels.y <= oneTexel && (top < boxTop || bottom > boxBottom);
        if (!cutsAcross && !cutsDown) continue;
        if (!std::exchange(isCopied, true)) cut.assign(vertices.begin(), vertices.end());
        for (const int index : indices) {
            Painter::Vertex& corner = cut[static_cast<size_t>(index)];
            if (cutsAcross) corner.x = std::clamp(corner.x, boxLeft, boxRight);
            if (cutsDown) corner.y = std::clamp(corner.y, boxTop, boxBottom);
        }
    }
    return isCopied;
}

// The corner of the shade that the list begins with, where it is one flat quad of one colour over the whole box, such
// as the one behind a dialog; drawn from the white middle of a disc, as every box is.
std::optional<Painter::Vertex> flatShadeOver(const DrawList& above, const std::vector<Painter::Vertex>& vertices,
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

int64_t areaOf(const std::vector<Damage::Box>& boxes) {
    int64_t area = 0;
    for (const Damage::Box& box : boxes) area += int64_t{box.width} * box.height;
    return area;
}

}  // namespace

std::optional<std::vector<Damage::Box>> KeptFrame::draw(SDL_Renderer* renderer, const Painter& painter,
                                                        Damage::Box screen, bool whole, Damage::Pace pace,
                                                        bool ontoScreen) {
    filled = 0;
    if (ontoScreen != isScreen) {
        // A frame kept somewhere else than before holds nothing yet.
        isScreen = ontoScreen;
        frame.holds = false;
        frame.texture.reset();
        frame.damage.forget();
    }
    const std::optional<MovedWhole> moved = drawWholes(renderer, painter, screen, whole, pace);
    const DrawList& list = moved ? moved->list : painter;
    // The batches from which on the list is drawn over a kept picture of what lies below: the shades behind the
    // dialogs, so that while a dialog rises and its shade darkens, what is under them is not drawn again.
    std::vector<size_t> covers = moved ? moved->covers : painter.coverBatches();
    std::erase_if(covers, [&](size_t cover) { return cover == 0 || cover >= list.batches.size(); });
    // As a cover comes, the picture shown is what now lies under it; as one goes, what lay under it is shown again.
    bool showsUnder = false;
    const size_t wereUnder = unders.size();
    while (unders.size() < covers.size()) showsUnder = keepUnder(renderer, screen) && wereUnder + 1 == covers.size();
    // What lay under a cover that went is shown whole.
    bool isShownWhole = false;
    while (unders.size() > covers.size()) isShownWhole = showUnder(renderer, screen) || isShownWhole;
    const auto canDraw = [&] {
        if (!drawInto(renderer, frame, screen)) return false;
        return std::ranges::all_of(unders, [&](Picture& layer) { return drawInto(renderer, layer, screen); });
    };
    if (!canDraw()) {
        // Without a kept frame everything is drawn straight onto the screen, every time.
        frame.damage.forget();
        frame.holds = false;
        unders.clear();
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
        SDL_RenderClear(renderer);
        drawBatches(renderer, painter, painter.vertices);
        return std::nullopt;
    }
    // Where the pictures of the runs changed, in the part of the list between two covers that holds them.
    const auto changedIn = [&](size_t part) {
        std::vector<Damage::Box> changed;
        if (!moved) return changed;
        for (const auto& [batch, inPicture] : moved->changed) {
            if (static_cast<size_t>(std::ranges::upper_bound(covers, batch) - covers.begin()) != part) continue;
            for (const Damage::Box& box : inPicture) Damage::gather(changed, box);
        }
        return changed;
    };
    if (covers.empty()) {
        const std::vector<Damage::Box> boxes = redraw(renderer, frame, list, screen, whole, pace, changedIn(0));
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        return isShownWhole ? std::vector{screen} : boxes;
    }
    // What the parts above the lowest cover hide of the scene need not be drawn there until it shows.
    std::vector<Damage::Box> changedBelow = redraw(renderer, unders.front(), list.before(covers.front()), screen, whole,
                                                   pace, changedIn(0), false, list.from(covers.front()).opaque);
    const auto composed = [&](Picture& target, const Picture& source, const DrawList& part, size_t index,
                              bool isShown) {
        if (whole || !target.holds) target.damage.forget();
        std::vector<Damage::Box> boxes = target.damage.since(part, screen, pace);
        for (const Damage::Box& box : changedBelow) Damage::gather(boxes, box);
        for (const Damage::Box& box : changedIn(index)) Damage::gather(boxes, box);
        // Where the part begins with a shade over all the screen and the boxes cover more than half of it, all of it is
        // drawn: with what lies under the shade, in one pass, which costs less than the boxes twice.
        if (!isShown && !boxes.empty() && 2 * areaOf(boxes) > int64_t{screen.width} * screen.height &&
            flatShadeOver(part, target.damage.drawnVertices(), screen))
            boxes.assign(1, screen);
        if (!boxes.empty())
            composeOver(renderer, target, source, part, boxes, isShown ? &changedBelow : nullptr, screen);
        return boxes;
    };
    for (size_t layer = 1; layer < unders.size(); ++layer)
        changedBelow =
            composed(unders[layer], unders[layer - 1], batchesOf(list, covers[layer - 1], covers[layer]), layer, false);
    std::vector<Damage::Box> boxes =
        composed(frame, unders.back(), list.from(covers.back()), covers.size(), showsUnder);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    return isShownWhole ? std::vector{screen} : boxes;
}

bool KeptFrame::keepsWholePictures(SDL_Renderer* renderer) {
    if (!keepsWholes) {
        SDL_RendererInfo info{};
        keepsWholes = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0 &&
                      (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
    return *keepsWholes;
}

bool KeptFrame::drawsBySoftware(SDL_Renderer* renderer) {
    if (!bySoftware) {
        SDL_RendererInfo info{};
        bySoftware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return *bySoftware;
}

void KeptFrame::release() {
    frame.texture.reset();
    unders.clear();
    lifted.clear();
    frame.holds = false;
    keepsWholes.reset();
    bySoftware.reset();
}

// Each run is kept as it stood when it was last drawn whole, at the anchor, and drawn again only where it changed as
// if the node had not moved; the picture is drawn in its place, moved and faded as the node is. What changes around
// it, such as turning rays behind a dialog, then draws only the picture again, not every piece of it, and a dialog
// under another keeps its picture too. A picture of the run faded as a whole looks like the run faded piece by piece
// where its parts do not overlap, and better where they do.
std::optional<KeptFrame::MovedWhole> KeptFrame::drawWholes(SDL_Renderer* renderer, const Painter& painter,
                                                           Damage::Box screen, bool whole, Damage::Pace pace) {
    const std::vector<Painter::Whole>& runs = painter.keptWholes();
    const std::vector<size_t>& covers = painter.coverBatches();
    const auto isCoveredIn = [&](const Painter::Whole& run) {
        return std::ranges::any_of(covers,
                                   [&](size_t cover) { return cover > run.firstBatch && cover < run.endBatch; });
    };
    // A picture of a run no longer drawn so, such as a dialog's closed as it opens while its picture was still being
    // drawn, is given up with it.
    std::vector<const Node*> pictured;
    const auto giveUpOthers = [&] {
        std::erase_if(lifted,
                      [&](const Lifted& kept) { return std::ranges::find(pictured, kept.root) == pictured.end(); });
    };
    if (!keepsWholePictures(renderer) || runs.empty()) {
        giveUpOthers();
        return std::nullopt;
    }

    MovedWhole moved;
    double bandPixelsLeft = bandPixels;
    size_t next = 0;
    const auto mapCovers = [&](size_t first, size_t end) {
        for (const size_t cover : covers) {
            if (cover >= first && cover < end) moved.covers.push_back(moved.list.batches.size() + (cover - first));
        }
    };
    for (const Painter::Whole& run : runs) {
        // A cover inside the run is drawn with its pieces.
        if (isCoveredIn(run)) continue;
        auto kept = std::ranges::find(lifted, run.root, &Lifted::root);
        if (kept == lifted.end()) kept = lifted.insert(lifted.end(), Lifted{.root = run.root});
        const std::optional<Shown> shown = drawRun(renderer, painter, *kept, run, screen, whole, pace, bandPixelsLeft);
        if (!shown) {
            // Without pictures of their own, every run is drawn piece by piece from now on.
            keepsWholes = false;
            lifted.clear();
            return std::nullopt;
        }
        pictured.push_back(run.root);
        mapCovers(next, run.firstBatch);
        appendBatches(moved.list, painter, next, run.firstBatch);
        if (std::ranges::find(covers, run.firstBatch) != covers.end())
            moved.covers.push_back(moved.list.batches.size());
        const size_t batch = appendPicture(moved.list, kept->picture.texture.get(), shown->corners, painter, run);
        moved.changed.emplace_back(batch, shown->changed);
        next = run.endBatch;
    }
    mapCovers(next, painter.batches.size());
    appendBatches(moved.list, painter, next, painter.batches.size());
    giveUpOthers();
    return moved;
}

std::optional<KeptFrame::Shown> KeptFrame::drawRun(SDL_Renderer* renderer, const Painter& painter, Lifted& run,
                                                   const Painter::Whole& drawn, Damage::Box screen, bool whole,
                                                   Damage::Pace pace, double& bandPixelsLeft) {
    // Room around the screen, so that what rises into it from below its edge is in the picture too, and the clear
    // rim left round what the picture holds, in pixels.
    const SDL_Point margin{static_cast<int>(static_cast<float>(screen.width) * SceneWalk::wholeReach.x),
                           static_cast<int>(static_cast<float>(screen.height) * SceneWalk::wholeReach.y)};
    constexpr float clearRim = 4;
    DrawList list = batchesOf(painter, drawn.firstBatch, drawn.endBatch);
    // Drawn elsewhere in the picture, nothing of it is known to hide the rest.
    list.opaque.clear();
    const std::vector<Painter::Vertex> placed = list.vertices;
    Vec2 shift(0);
    Rect bounds;
    // Places the run's triangles in the picture, unfaded; false if they do not fit in it.
    const auto place = [&] {
        shift = drawn.origin - run.anchor + run.corner;
        bounds = {Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
        for (size_t i = 0; i < list.vertices.size(); ++i) {
            Painter::Vertex& vertex = list.vertices[i];
            vertex.x = placed[i].x - shift.x;
            vertex.y = placed[i].y - shift.y;
            vertex.a = drawn.unfaded[i];
            bounds = {{std::min(bounds.min.x, vertex.x), std::min(bounds.min.y, vertex.y)},
                      {std::max(bounds.max.x, vertex.x), std::max(bounds.max.y, vertex.y)}};
        }
        return bounds.min.x >= 0 && bounds.min.y >= 0 && bounds.max.x <= static_cast<float>(run.room.width) &&
               bounds.max.y <= static_cast<float>(run.room.height);
    };
    // Once it stands still, it is drawn where it stands, on whole pixels, so that it is as sharp as drawn piece by
    // piece.
    const auto isOnPixels = [&] { return std::round(shift.x) == shift.x && std::round(shift.y) == shift.y; };
    const bool isNew = !run.picture.holds && !run.bandTop;
    const bool fits = isNew || place();
    if (isNew || !fits || (drawn.isSettled && !isOnPixels())) {
        // A faint picture whose pictures and glyphs are still to come would be drawn whole again in the next frame,
        // when they come: until then, for a few frames at most, it is left out.
        constexpr int mostFramesLeftOut = 2;
        if (!painter.isComplete() && drawn.alpha < Painter::stillFaint && run.framesLeftOut < mostFramesLeftOut) {
            ++run.framesLeftOut;
            run.picture.holds = false;
            return Shown{};
        }
        // The picture is as large as what it holds where it stands now, with its rim, and no larger than the screen
        // and the room around it.
        run.anchor = drawn.origin;
        run.corner = Vec2(0);
        run.room = {};
        place();
        // Where it reaches an edge of the screen, it is cut there, and what rises or slides in from beyond comes into
        // the picture as it moves: on that side, and on every side once it has outgrown its picture, the picture
        // reaches as far as the room around the screen.
        run.outgrown = run.outgrown || !fits;
        const bool grows = run.outgrown;
        const Vec2 least(-margin.x, -margin.y);
        const Vec2 most(screen.width + margin.x, screen.height + margin.y);
        const Vec2 first(grows || bounds.min.x <= 0 ? least.x : std::max(std::floor(bounds.min.x) - clearRim, least.x),
                         grows || bounds.min.y <= 0 ? least.y : std::max(std::floor(bounds.min.y) - clearRim, least.y));
        const Vec2 last(grows || bounds.max.x >= static_cast<float>(screen.width)
                            ? most.x
                            : std::min(std::ceil(bounds.max.x) + clearRim, most.x),
                        grows || bounds.max.y >= static_cast<float>(screen.height)
                            ? most.y
                            : std::min(std::ceil(bounds.max.y) + clearRim, most.y));
        run.corner = first;
        run.room = {0, 0, std::max(static_cast<int>(last.x - first.x), 1),
                    std::max(static_cast<int>(last.y - first.y), 1)};
        run.picture.holds = false;
        ++run.anchors;
        place();
        run.picture.damage.forget();
        run.bandTop = 0;
    }
    run.framesLeftOut = 0;
    if (!drawInto(renderer, run.picture, run.room, true) ||
        SDL_SetTextureBlendMode(run.picture.texture.get(), premultipliedBlending()) != 0)
        return std::nullopt;

    // A picture drawn whole at once, as for a screenshot, is drawn so.
    if (whole) run.bandTop.reset();
    std::vector<Damage::Box> changed;
    if (!run.bandTop) {
        changed = redraw(renderer, run.picture, list, run.room, whole, pace, {}, true);
    } else if (!drawBand(renderer, run, list, pace, bandPixelsLeft)) {
        // Until the new picture is drawn whole, the run is not shown; once it is, its picture coming shows it.
        return Shown{};
    }
    Shown shown;
    for (const Damage::Box& box : changed) {
        const int left = std::max(box.x + static_cast<int>(std::floor(shift.x)), 0);
        const int top = std::max(box.y + static_cast<int>(std::floor(shift.y)), 0);
        const int right = std::min(box.x + box.width + static_cast<int>(std::ceil(shift.x)) + 1, screen.width);
        const int bottom = std::min(box.y + box.height + static_cast<int>(std::ceil(shift.y)) + 1, screen.height);
        if (right > left && bottom > top) Damage::gather(shown.changed, {left, top, right - left, bottom - top});
    }

    // The picture's clear rim is a pixel, or three after every other new anchor: its corners move by a few pixels then
    // even where the picture moved by less than one, so that it is drawn where it now stands, not where it stood.
    const float rim = run.anchors % 2 == 0 ? 1 : 3;
    const Rect part{{std::max(std::floor(bounds.min.x) - rim, 0.f), std::max(std::floor(bounds.min.y) - rim, 0.f)},
                    {std::min(std::ceil(bounds.max.x) + rim, static_cast<float>(run.room.width)),
                     std::min(std::ceil(bounds.max.y) + rim, static_cast<float>(run.room.height))}};
    const auto faded = static_cast<uint8_t>(std::clamp(drawn.alpha, 0.f, 1.f) * 255 + 0.5f);
    const auto corner = [&](float x, float y) {
        return Painter::Vertex{x + shift.x,
                               y + shift.y,
                               faded,
                               faded,
                               faded,
                               faded,
                               x / static_cast<float>(run.picture.width),
                               y / static_cast<float>(run.picture.height)};
    };
    shown.corners = {corner(part.min.x, part.min.y), corner(part.max.x, part.min.y), corner(part.max.x, part.max.y),
                     corner(part.min.x, part.max.y)};
    return shown;
}

// A new picture of a large run costs the rasteriser more than a frame's time: it is drawn in bands across it, each as
// large as what is left of that time fills, top first. Where what it shows changes in the bands already drawn, they
// are drawn again. True once it is drawn whole.
bool KeptFrame::drawBand(SDL_Renderer* renderer, Lifted& run, const DrawList& list, Damage::Pace pace,
                         double& pixelsLeft) {
    // The rows that the fill is counted in.
    constexpr int rowsCounted = 16;
    const Damage::Box room = run.room;
    int& bandTop = *run.bandTop;
    const std::vector<Damage::Box> changed = run.picture.damage.since(list, room, pace);
    SDL_SetRenderTarget(renderer, run.picture.texture.get());
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blending);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    const std::vector<Painter::Vertex>& vertices = run.picture.damage.drawnVertices();
    if (bandTop == 0) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
    }
    for (const Damage::Box& box : changed) {
        if (box.y >= bandTop) continue;
        const SDL_Rect clip{box.x, box.y, box.width, std::min(box.y + box.height, bandTop) - box.y};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &clip);
        if (countsFilled) filled += int64_t{clip.w} * clip.h;
        SDL_SetRenderDrawBlendMode(renderer, blending);
        const Damage::Box drawnAgain{clip.x, clip.y, clip.w, clip.h};
        drawBatches(renderer, list, vertices, &drawnAgain);
    }
    // What each row of the rest costs, as the area of the triangles that reach into it.
    const int rows = (room.height + rowsCounted - 1) / rowsCounted;
    std::vector<double> cost(static_cast<size_t>(rows), 0);
    int lastRow = bandTop / rowsCounted;
    for (size_t batch = 0; batch < list.batches.size(); ++batch) {
        const Painter::Batch& first = list.batches[batch];
        const size_t end = batch + 1 < list.batches.size() ? list.batches[batch + 1].firstIndex : list.indices.size();
        for (size_t i = first.firstIndex; i + 2 < end; i += 3) {
            const Painter::Vertex& a = vertices[first.firstVertex + list.indices[i]];
            const Painter::Vertex& b = vertices[first.firstVertex + list.indices[i + 1]];
            const Painter::Vertex& c = vertices[first.firstVertex + list.indices[i + 2]];
            const double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            const int top = std::clamp(static_cast<int>(std::min({a.y, b.y, c.y})) / rowsCounted, 0, rows - 1);
            const int bottom = std::clamp(static_cast<int>(std::max({a.y, b.y, c.y})) / rowsCounted, 0, rows - 1);
            for (int row = top; row <= bottom; ++row) cost[static_cast<size_t>(row)] += area / (bottom - top + 1);
            lastRow = std::max(lastRow, bottom);
        }
    }
    // At least a row a frame, however little time is left.
    int end = bandTop / rowsCounted;
    for (double filled = 0; end <= lastRow && (filled == 0 || filled + cost[static_cast<size_t>(end)] <= pixelsLeft);
         ++end)
        filled += cost[static_cast<size_t>(end)];
    for (int row = bandTop / rowsCounted; row < end; ++row) pixelsLeft -= cost[static_cast<size_t>(row)];
    const int bandBottom = std::min(end * rowsCounted, room.height);
    const SDL_Rect band{0, bandTop, room.width, bandBottom - bandTop};
    SDL_RenderSetClipRect(renderer, &band);
    const Damage::Box drawnNow{band.x, band.y, band.w, band.h};
    drawBatches(renderer, list, vertices, &drawnNow);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (end <= lastRow) {
        bandTop = bandBottom;
        return false;
    }
    run.bandTop.reset();
    run.picture.holds = true;
    return true;
}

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
    int width = 0, height = 0;
    if (under.texture) SDL_QueryTexture(under.texture.get(), nullptr, nullptr, &width, &height);
    frame.holds = under.holds && width == screen.width && height == screen.height &&
                  SDL_SetRenderTarget(renderer, nullptr) == 0 &&
                  SDL_RenderCopy(renderer, under.texture.get(), nullptr, nullptr) == 0;
    if (frame.holds) shownSize = screen;
    unders.pop_back();
    return frame.holds;
}

// The driver keeps, for every size of picture ever drawn into, the last such picture, even once it is given back. A
// lifted picture, whose size follows its dialog's, is therefore made in one of a few sizes, each side a step of a
// quarter larger than the last: so few sizes are ever made that what the driver keeps stays small, where a size for
// every dialog grew by tens of megabytes over an hour's play.
int KeptFrame::sizeClass(int pixels) {
    int side = 64;
    while (side < pixels) side = (side * 5 / 4 + 15) / 16 * 16;
    return side;
}

// Makes the picture's texture, when it has none of the screen's size (or, in a size class, of that size's class).
bool KeptFrame::makeTexture(SDL_Renderer* renderer, Picture& picture, Damage::Box screen, bool inSizeClass) {
    const int width = inSizeClass ? sizeClass(screen.width) : screen.width;
    const int height = inSizeClass ? sizeClass(screen.height) : screen.height;
    if (picture.texture && picture.width == width && picture.height == height) return true;
    picture.holds = false;
    picture.width = picture.height = 0;
    picture.texture.reset(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!picture.texture) return false;
    picture.width = width;
    picture.height = height;
    SDL_SetTextureScaleMode(picture.texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_NONE);
    return true;
}

// Returns whether the picture can be drawn into. On the screen it holds nothing once the screen changed its size.
bool KeptFrame::drawInto(SDL_Renderer* renderer, Picture& picture, Damage::Box screen, bool inSizeClass) {
    if (isScreen && &picture == &frame) {
        if (std::exchange(shownSize, screen) != screen) frame.holds = false;
        return SDL_SetRenderTarget(renderer, nullptr) == 0;
    }
    if (!makeTexture(renderer, picture, screen, inSizeClass)) return false;
    if (SDL_SetRenderTarget(renderer, picture.texture.get()) == 0) return true;
    picture.texture.reset();
    return false;
}

// Draws again the parts of the picture where the list differs from the one that it was last drawn from, and gives
// them.
std::vector<Damage::Box> KeptFrame::redraw(SDL_Renderer* renderer, Picture& picture, const DrawList& list,
                                           const Damage::Box& screen, bool whole, Damage::Pace pace,
                                           const std::vector<Damage::Box>& alsoChanged, bool isClear,
                                           std::span<const DrawList::Opaque> over) {
    if (whole || !picture.holds) picture.damage.forget();
    std::vector<Damage::Box> boxes = picture.damage.since(list, screen, pace, over);
    for (const Damage::Box& box : alsoChanged) Damage::gather(boxes, box);
    SDL_SetRenderTarget(renderer, picture.texture.get());
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blending);
    const SDL_Color clear = isClear ? SDL_Color{0, 0, 0, 0} : background;
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    if (boxes.size() == 1 && boxes.front() == screen) {
        // Clearing the whole picture costs the rasteriser far less than filling it, and every triangle reaches into it.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        drawBatches(renderer, list, picture.damage.drawnVertices());
        picture.holds = true;
        return boxes;
    }
    for (const Damage::Box& box : boxes) {
        const SDL_Rect clip{box.x, box.y, box.width, box.height};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &clip);
        if (countsFilled) filled += int64_t{clip.w} * clip.h;
        SDL_SetRenderDrawBlendMode(renderer, blending);
        drawBatches(renderer, list, picture.damage.drawnVertices(), &box);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    picture.holds = true;
    return boxes;
}

void KeptFrame::composeOver(SDL_Renderer* renderer, Picture& target, const Picture& source, const DrawList& above,
                            const std::vector<Damage::Box>& boxes, const std::vector<Damage::Box>* sourceChanged,
                            const Damage::Box& whole) {
    SDL_SetRenderTarget(renderer, isScreen && &target == &frame ? nullptr : target.texture.get());
    for (const Damage::Box& box : boxes) {
        const SDL_Rect clip{box.x, box.y, box.width, box.height};
        const std::optional<Painter::Vertex> shade =
            sourceChanged || box != whole ? std::nullopt : flatShadeOver(above, target.damage.drawnVertices(), box);
        if (shade && shadeOnce(renderer, source, *shade, box)) {
            SDL_RenderSetClipRect(renderer, &clip);
            drawBatches(renderer, above, target.damage.drawnVertices(), &box, flatShadeIndices);
            continue;
        }
        if (!sourceChanged) {
            SDL_RenderSetClipRect(renderer, &clip);
            SDL_RenderCopy(renderer, source.texture.get(), &clip, &clip);
            if (countsFilled) filled += int64_t{clip.w} * clip.h;
        }
        for (const Damage::Box& changed : sourceChanged ? *sourceChanged : std::vector<Damage::Box>{}) {
            const SDL_Rect part{changed.x, changed.y, changed.width, changed.height};
            SDL_Rect common{};
            if (!SDL_IntersectRect(&clip, &part, &common)) continue;
            SDL_RenderSetClipRect(renderer, &common);
            SDL_RenderCopy(renderer, source.texture.get(), &common, &common);
            if (countsFilled) filled += int64_t{common.w} * common.h;
        }
        SDL_RenderSetClipRect(renderer, &clip);
        drawBatches(renderer, above, target.damage.drawnVertices(), &box);
    }
    target.holds = true;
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
                if (cutStretchesToBox(own, drawn, texels, *box, narrowed)) first = narrowed.data();
            }
        }
        if (countsFilled) {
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
        }
        SDL_RenderGeometry(renderer, batch.page, reinterpret_cast<const SDL_Vertex*>(first),
                           next.firstVertex - batch.firstVertex, drawn.data(), static_cast<int>(drawn.size()));
    }
}
