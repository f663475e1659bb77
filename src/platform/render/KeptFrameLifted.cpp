#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "platform/render/KeptFrame.h"
#include "platform/render/KeptFrameParts.h"
#include "platform/scene/SceneWalk.h"

using keptFrame::bandPixels;
using keptFrame::batchesOf;
using keptFrame::costOfPicture;
using keptFrame::firstIndexOf;
using keptFrame::firstVertexOf;
using keptFrame::placeRun;
using keptFrame::premultipliedBlending;
using keptFrame::restAfter;
using keptFrame::risingFramePixels;
using keptFrame::roomFor;

namespace {

// Pixels filled in a frame by a picture drawn behind its pieces, which shows already: about a millisecond and a
// half.
constexpr double behindPiecesPixels = 5e5;
// A new picture that took more than this to draw in a frame may be first shown in the next.
constexpr double heldPixels = 5e5;
// Making a picture's texture costs the main thread, for each of its pixels, about what filling half a pixel costs the
// rasteriser: a frame that makes one, such as the tap's that first opens a dialog of a new size, has that much less
// room for drawing it.
constexpr double madeTexturePixelWorth = 0.5;

// The pixels of what the painter draws over the topmost cover beside the runs' pictures, such as rays that turn
// behind a dialog, as the area of its triangles within the screen: the shade that begins the cover is left out.
double drawnOverTopCover(const Painter& painter, Damage::Box screen) {
    const std::vector<size_t>& covers = painter.coverBatches();
    if (covers.empty() || covers.back() >= painter.batches.size()) return 0;
    const std::vector<Painter::Whole>& runs = painter.keptWholes();
    const auto isInRun = [&](size_t batch) {
        return std::ranges::any_of(
            runs, [&](const Painter::Whole& run) { return batch >= run.firstBatch && batch < run.endBatch; });
    };
    const auto within = [&](const Painter::Vertex& vertex) {
        return Vec2(std::clamp(vertex.x, static_cast<float>(screen.x), static_cast<float>(screen.x + screen.width)),
                    std::clamp(vertex.y, static_cast<float>(screen.y), static_cast<float>(screen.y + screen.height)));
    };
    double area = 0;
    for (size_t batch = covers.back(); batch < painter.batches.size(); ++batch) {
        if (isInRun(batch)) continue;
        const int firstVertex = painter.batches[batch].firstVertex;
        const int end = firstIndexOf(painter, batch + 1);
        int index = painter.batches[batch].firstIndex +
                    (batch == covers.back() ? static_cast<int>(KeptFrame::flatShadeIndices) : 0);
        for (; index + 2 < end; index += 3) {
            const Vec2 a = within(painter.vertices[firstVertex + painter.indices[index]]);
            const Vec2 b = within(painter.vertices[firstVertex + painter.indices[index + 1]]);
            const Vec2 c = within(painter.vertices[firstVertex + painter.indices[index + 2]]);
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
    }
    return area;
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

// Whether a solid part of the run covers the screen, but for the pixels at its edges that smoothing leaves.
bool hidesTheScreen(const Painter& painter, const Painter::Whole& run, Damage::Box screen) {
    constexpr float edge = 2;
    const Rect inside{{edge, edge},
                      {static_cast<float>(screen.width) - edge, static_cast<float>(screen.height) - edge}};
    const int first = firstVertexOf(painter, run.firstBatch), end = firstVertexOf(painter, run.endBatch);
    return std::ranges::any_of(painter.opaque, [&](const DrawList::Opaque& shape) {
        return shape.vertex >= first && shape.vertex < end && shape.box.min.x <= inside.min.x &&
               shape.box.min.y <= inside.min.y && shape.box.max.x >= inside.max.x && shape.box.max.y >= inside.max.y;
    });
}

// The shapes of a list before that vertex, as a list of their own; none where there are none, or a shape of the batch
// that the vertex falls in reaches across it.
std::optional<DrawList> shapesBefore(const DrawList& list, int vertex) {
    vertex = std::min(vertex, static_cast<int>(list.vertices.size()));
    if (vertex <= 0 || list.batches.empty()) return std::nullopt;
    DrawList part;
    for (const DrawList::Batch& batch : list.batches) {
        if (batch.firstVertex < vertex) part.batches.push_back(batch);
    }
    const DrawList::Batch& last = part.batches.back();
    const size_t end = firstIndexOf(list, part.batches.size());
    const auto isBefore = [&](size_t index) { return last.firstVertex + list.indices[index] < vertex; };
    auto index = static_cast<size_t>(last.firstIndex);
    while (index + 2 < end && isBefore(index) && isBefore(index + 1) && isBefore(index + 2)) index += 3;
    for (size_t rest = index; rest < end; ++rest) {
        if (isBefore(rest)) return std::nullopt;
    }
    part.vertices.assign(list.vertices.begin(), list.vertices.begin() + vertex);
    part.indices.assign(list.indices.begin(), list.indices.begin() + static_cast<std::ptrdiff_t>(index));
    for (const DrawList::Opaque& shape : list.opaque) {
        if (shape.vertex < vertex) part.opaque.push_back(shape);
    }
    return part;
}

}  // namespace

namespace keptFrame {

bool placeRun(DrawList& list, std::span<const Painter::Vertex> onScreen,
              std::span<const DrawList::Opaque> opaqueOnScreen, const Painter::Whole& drawn, Vec2 anchor, Vec2 corner,
              Damage::Box room, Vec2& shift, Rect& bounds) {
    shift = drawn.origin - anchor + corner;
    bounds = {Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        Painter::Vertex& vertex = list.vertices[i];
        vertex.x = onScreen[i].x - shift.x;
        vertex.y = onScreen[i].y - shift.y;
        vertex.a = drawn.unfaded[i];
        bounds = {{std::min(bounds.min.x, vertex.x), std::min(bounds.min.y, vertex.y)},
                  {std::max(bounds.max.x, vertex.x), std::max(bounds.max.y, vertex.y)}};
    }
    for (size_t i = 0; i < list.opaque.size(); ++i)
        list.opaque[i].box = {opaqueOnScreen[i].box.min - shift, opaqueOnScreen[i].box.max - shift};
    return bounds.min.x >= 0 && bounds.min.y >= 0 && bounds.max.x <= static_cast<float>(room.width) &&
           bounds.max.y <= static_cast<float>(room.height);
}

// Room around the screen, so that what rises into it from below its edge is in a picture too, in pixels.
SDL_Point marginOf(Damage::Box screen) {
    return {static_cast<int>(static_cast<float>(screen.width) * SceneWalk::wholeReach.x),
            static_cast<int>(static_cast<float>(screen.height) * SceneWalk::wholeReach.y)};
}

void roomFor(const Rect& bounds, Damage::Box screen, bool grows, Vec2& corner, Damage::Box& room) {
    // And the clear rim left round what the picture holds.
    const SDL_Point margin = marginOf(screen);
    constexpr float clearRim = 4;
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
    corner = first;
    room = {0, 0, std::max(static_cast<int>(last.x - first.x), 1), std::max(static_cast<int>(last.y - first.y), 1)};
}

}  // namespace keptFrame

// Making a texture takes the main thread some milliseconds, and its first filling the rasteriser more, as the driver
// clears memory new to the process; giving one back costs a millisecond more. Where no texture is kept ahead for a
// dialog's picture, the one that a picture given up held is kept for it, unless it is larger than the one made ahead
// would be: a dialog that opens in the frame in which another goes, such as the next of the queued dialogs once one
// has closed, then takes it instead of making its own in the frame of its coming.
template <typename IsGone>
void KeptFrame::giveUp(const IsGone& isGone, Damage::Box screen) {
    const Damage::Box room = panelSpareRoom(screen);
    for (Lifted& run : lifted) {
        Picture& picture = run.picture;
        if (panelSpare.texture || !picture.texture || !isGone(run) || picture.width > sizeClass(room.width) ||
            picture.height > sizeClass(room.height))
            continue;
        panelSpare.texture = std::move(picture.texture);
        panelSpare.width = std::exchange(picture.width, 0);
        panelSpare.height = std::exchange(picture.height, 0);
        panelSpare.holds = false;
    }
    std::erase_if(lifted, isGone);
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
    runsLeftOut.clear();
    const auto giveUpOthers = [&] {
        giveUp([&](const Lifted& kept) { return std::ranges::find(pictured, kept.root) == pictured.end(); }, screen);
    };
    if (!keepsWholePictures(renderer) || runs.empty()) {
        giveUpOthers();
        return std::nullopt;
    }
    // Those of the runs that went are given up before the others are drawn, so that one that comes as another goes,
    // such as the next of the queued dialogs as one closes, finds the texture that the one gone held.
    giveUp([&](const Lifted& kept) { return std::ranges::find(runs, kept.root, &Painter::Whole::root) == runs.end(); },
           screen);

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
        const bool isLeftOut = leavesOnly && std::ranges::find(*leavesOnly, run.root) != leavesOnly->end();
        const std::optional<Shown> shown =
            isLeftOut ? Shown{} : drawRun(renderer, painter, *kept, run, screen, whole, pace, bandPixelsLeft);
        if (!shown) {
            // Without pictures of their own, every run is drawn piece by piece from now on.
            keepsWholes = false;
            lifted.clear();
            return std::nullopt;
        }
        pictured.push_back(run.root);
        // Drawn piece by piece, the run's batches go into the list with those that follow them.
        if (shown->asPieces) continue;
        if (!shown->corners) runsLeftOut.push_back(run.root);
        mapCovers(next, run.firstBatch);
        appendBatches(moved.list, painter, next, run.firstBatch);
        if (std::ranges::find(covers, run.firstBatch) != covers.end())
            moved.covers.push_back(moved.list.batches.size());
        const size_t batch = appendPicture(moved.list, kept->picture.texture.get(), shown->corners, painter, run);
        moved.changed.emplace_back(batch, shown->changed);
        moved.roots.push_back(run.root);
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
    DrawList list = batchesOf(painter, drawn.firstBatch, drawn.endBatch);
    // What its opaque shapes hide, moved with them.
    const std::vector<Painter::Vertex> placed = list.vertices;
    const std::vector<DrawList::Opaque> placedOpaque = list.opaque;
    Vec2 shift(0);
    Rect bounds;
    const auto place = [&] {
        return placeRun(list, placed, placedOpaque, drawn, run.anchor, run.corner, run.room, shift, bounds);
    };
    // Once it stands still, it is drawn where it stands, on whole pixels, so that it is as sharp as drawn piece by
    // piece.
    const auto isOnPixels = [&] { return std::round(shift.x) == shift.x && std::round(shift.y) == shift.y; };
    const bool isNew = !run.picture.holds && !run.bandTop;
    const bool isUnfaded = drawn.alpha >= 1;
    const bool fits = isNew || place();
    // A faint picture whose pictures and glyphs are still to come would be drawn whole again in the next frame, when
    // they come: until then, for a few frames at most, it is left out, and what it draws before the first of them,
    // which is drawn as it will be once they have come, such as its panel's box, is drawn into it meanwhile.
    constexpr int mostFramesLeftOut = 2;
    // So is one that stands opaque at once over its shade, as a dialog opened without its rise does, in its first
    // frame: that frame sets it up and fills the shade, and its pictures come between the frames, where its frame would
    // otherwise wait for them and send them, and draw a picture that it could not show.
    const bool isFaint = drawn.alpha < Painter::stillFaint;
    const bool waits =
        !leavesOnly && !painter.isComplete() && (isFaint || drawn.isOpening) && run.framesLeftOut < mostFramesLeftOut;
    if (waits && !isFaint) run.waitedOpaque = true;
    const int drawnAsItWillBe = drawn.leftOutFrom ? *drawn.leftOutFrom - firstVertexOf(painter, drawn.firstBatch)
                                                  : static_cast<int>(list.vertices.size());
    const auto waitFor = [&] {
        ++run.framesLeftOut;
        run.hasWaited = true;
    };
    // With nothing drawn ahead, the picture is begun anew once it is drawn.
    const auto leaveOut = [&] {
        waitFor();
        run.bandTop.reset();
        run.picture.holds = false;
        return Shown{};
    };
    // What is drawn ahead is drawn once the rest of the frame is, in what room that leaves.
    const auto goOnAhead = [&] {
        waitFor();
        aheadNow.push_back(run.root);
        return Shown{};
    };
    if (run.ahead && waits && fits && restAfter(list, list.vertices, *run.ahead, run.room)) return goOnAhead();
    if (isNew || !fits || (drawn.isSettled && !isOnPixels()) || (run.ahead && waits)) {
        run.ahead.reset();
        run.aheadTop = 0;
        if (waits && drawnAsItWillBe <= 0) return leaveOut();
        // The picture is as large as what it holds where it stands now, with its rim, and no larger than the screen
        // and the room around it.
        run.anchor = drawn.origin;
        run.corner = Vec2(0);
        run.room = {};
        place();
        run.outgrown = run.outgrown || !fits;
        // What is still to come may reach beyond what is drawn now, such as a title's ribbon above the panel: the
        // picture has room for it, so that its coming does not begin the picture anew.
        if (waits && drawn.leftOutReach) {
            const Rect& reach = *drawn.leftOutReach;
            bounds = {{std::min(bounds.min.x, reach.min.x), std::min(bounds.min.y, reach.min.y)},
                      {std::max(bounds.max.x, reach.max.x), std::max(bounds.max.y, reach.max.y)}};
        }
        roomFor(bounds, screen, run.outgrown, run.corner, run.room);
        run.picture.holds = false;
        ++run.anchors;
        place();
        run.picture.damage.forget();
        run.bandTop = 0;
        if (waits) {
            run.ahead = shapesBefore(list, drawnAsItWillBe);
            return run.ahead ? goOnAhead() : leaveOut();
        }
        // What it holds grew out of the picture, such as the sparks of a star that bursts beyond a dialog's panel: the
        // texture of its new size takes the main thread some milliseconds to make (seven for a dialog of a phone's
        // height), which would double the frame. That frame draws the run piece by piece, as it would without a
        // picture, the texture is made once it is shown, and the next frame begins the picture in it.
        if (!isNew && !fits && !whole && makesTexture(run.picture, run.room, true)) {
            run.bandTop.reset();
            run.wantsTexture = true;
            return Shown{.asPieces = true};
        }
        // Unfaded, a run that hides the whole screen under its solid parts, such as a tower's level over its floor's
        // backdrop, shows the same drawn piece by piece as through a picture of its own. Where that picture would be
        // drawn whole while the run stands, as in the first frame of such a screen that opens without moving, or in one
        // drawn whole after the kept pictures were lost, its pieces are drawn straight into the frame instead, which
        // fills no more than they do, and its picture is drawn behind them over the next frames, a little at a time,
        // for what changes over it later, such as the sparks of a merge over a board.
        run.isBehindPieces =
            isNew && isUnfaded && !drawn.hasMoved && !whole && !leavesOnly && hidesTheScreen(painter, drawn, screen);
        if (run.isBehindPieces) {
            run.framesLeftOut = 0;
            return Shown{.asPieces = true};
        }
    }
    run.framesLeftOut = 0;
    const double making =
        makesTexture(run.picture, run.room, true)
            ? madeTexturePixelWorth * static_cast<double>(sizeClass(run.room.width)) * sizeClass(run.room.height)
            : 0;
    if (!drawInto(renderer, run.picture, run.room, true) ||
        SDL_SetTextureBlendMode(run.picture.texture.get(), premultipliedBlending()) != 0)
        return std::nullopt;

    // A picture drawn whole at once, as for a screenshot, is drawn so.
    if (whole) {
        run.bandTop.reset();
        run.ahead.reset();
        run.aheadTop = 0;
        run.isBehindPieces = false;
    }
    std::vector<Damage::Box> changed;
    if (!run.bandTop) {
        // A dialog under another's shade is what lies under a shade: what breathes in it, such as a portrait's glow,
        // steps as far as what breathes in the scene under the shade does.
        const std::vector<size_t>& covers = painter.coverBatches();
        const bool isUnderShade = !covers.empty() && drawn.endBatch <= covers.back();
        changed = redraw(renderer, run.picture, list, run.room, whole, isUnderShade ? Damage::underShade(pace) : pace,
                         {}, true);
    } else if (run.isBehindPieces && (!isUnfaded || drawn.hasMoved)) {
        // The picture drawn behind the pieces is wanted now that the run moves or fades: the rest of it at once.
        run.bandTop.reset();
        run.isBehindPieces = false;
        changed = redraw(renderer, run.picture, list, run.room, true, pace, {}, true);
    } else {
        double pixelsLeft = run.isBehindPieces ? std::min(bandPixelsLeft, behindPiecesPixels) : bandPixelsLeft;
        // The picture of a dialog not shown yet is drawn beside its darkening shade, whether it waited for its
        // pictures or had them all at hand: one that takes more than what the shade leaves of the frame, such as a
        // panel of many layers opened by a tap, is drawn in bands and shows with its last.
        const bool waited = run.hasWaited && !run.wasShown;
        double showing = 0;
        double carried = making;
        if (!run.wasShown && !run.isBehindPieces && !painter.coverBatches().empty()) {
            // The shade fills the screen in each of those frames, and what else changes beside new pictures much as
            // it did in the frame before. The frame in which a shade comes over what lies under another, such as the
            // tap's that opens a dialog over one that still rises, draws besides what now lies under the new shade
            // where that changed, and the shade over all of it: it carries what the frame before filled beside its
            // pictures once more, up to the screen, and leaves that much more of the picture to the frames after it.
            const double screenPixels = static_cast<double>(screen.width) * screen.height;
            const size_t covers = painter.coverBatches().size();
            const bool coverComes = undersBefore > 0 && covers > undersBefore && covers > coversBefore;
            const double coming = coverComes ? std::min(screenPixels, lastFilledBeside) : 0;
            // What is drawn over the shade beside the dialog, such as rays that turn behind it, comes with it, where
            // the frame before may have drawn nothing of it, or a dialog that went as this one came.
            const double shade = std::max(screenPixels + drawnOverTopCover(painter, screen), lastFilledBeside) + coming;
            pixelsLeft = std::min(pixelsLeft, std::max(risingFramePixels - shade - making, heldPixels));
            showing = static_cast<double>(bounds.width()) * bounds.height();
            carried += coming;
        }
        const double pixelsBefore = pixelsLeft;
        const bool isBegun = *run.bandTop == 0;
        const bool mayPutOff =
            waited && !run.isBehindPieces && !leavesOnly && (drawn.alpha < Painter::stillFaint || run.waitedOpaque);
        // The frame in which all that a faint dialog, or one that stood opaque as it opened, waited for has come does
        // not show it where its picture takes much to draw (below): it draws none of it either. The picture is drawn
        // once the frame is shown, in the time left before the next, while the rasteriser would otherwise wait for it,
        // and the next frame draws only what is left of it and shows it. So that frame fills the shade and what else
        // changes, and no more.
        if (mayPutOff && isBegun && !run.wasPutOff &&
            costOfPicture(list, run.ahead, run.aheadTop, run.room) > heldPixels) {
            run.wasPutOff = true;
            run.isHeld = true;
            putOff(run, list, pace);
            return Shown{};
        }
        // Nor does the frame in which the dialog's shade comes draw any of a picture that it would not draw whole,
        // as of a large panel opened with all its pictures at hand, which is drawn in bands: that frame takes what the
        // screen shows under the shade and fills the shade, and the picture is drawn once it is shown, before the
        // next, which draws what is left of it and shows it. So too the frame in which a dialog first shows over a
        // shade that lay there already, such as that of a dialog gone in that frame: its set-up weighs the same.
        const bool isAllOrNone = showing > 0 && isBegun && !run.ahead && !run.wasPutOff && !leavesOnly &&
                                 (painter.coverBatches().size() > coversBefore || drawn.isOpening);
        const int64_t filledBefore = filled;
        const bool isDrawn = drawBand(renderer, run, list, pace, pixelsLeft, showing, carried, isAllOrNone);
        filledByNewPictures += filled - filledBefore;
        newPicturesFilled += filled - filledBefore;
        bandPixelsLeft -= pixelsBefore - pixelsLeft;
        if (!isDrawn && isAllOrNone) {
            run.wasPutOff = true;
            run.isHeld = true;
            run.spread = Lifted::Spread{.showing = showing, .making = making};
            putOff(run, list, pace);
            return Shown{};
        }
        // Until the new picture is drawn whole, the run is not shown, or shown piece by piece where the picture is
        // drawn behind its pieces; once the picture is whole, its coming shows it. A faint one goes on between the
        // frames too.
        if (!isDrawn) {
            if (mayPutOff) putOff(run, list, pace);
            return Shown{.asPieces = run.isBehindPieces};
        }
        const bool wasBehindPieces = std::exchange(run.isBehindPieces, false);
        // A dialog that rises faint and waited for its pictures, so that it has not shown yet, shows from the next
        // frame on where drawing all of its picture took much of this one: the frame in which its pictures come draws
        // the picture beside the shade, and the next shows it over the shade, instead of one frame doing all of it.
        // Drawn in bands, it shows with its last. One whose pictures were all at hand shows in the frame that draws
        // it, the frame of the tap, whose set-up weighs more than the picture, unless drawing and showing it there
        // would fill more than the shade leaves of that frame; so does one left for after the frame in which its
        // pictures came where no time was left there to begin it.
        const double drawnNow = pixelsBefore - pixelsLeft;
        const bool isHeavy =
            waited && !run.wasPutOff ? drawnNow > heldPixels : showing > 0 && drawnNow + showing > pixelsBefore;
        if (!wasBehindPieces && isHeavy && isBegun && !leavesOnly && drawn.alpha < Painter::stillFaint) {
            run.isHeld = true;
            return Shown{};
        }
    }
    run.isHeld = false;
    run.wasShown = true;
    Shown shown = {.changed = std::exchange(run.unshown, {})};
    for (const Damage::Box& box : changed) {
        const int left = std::max(box.x + static_cast<int>(std::floor(shift.x)), 0);
        const int top = std::max(box.y + static_cast<int>(std::floor(shift.y)), 0);
        const int right = std::min(box.x + box.width + static_cast<int>(std::ceil(shift.x)) + 1, screen.width);
        const int bottom = std::min(box.y + box.height + static_cast<int>(std::ceil(shift.y)) + 1, screen.height);
        if (right > left && bottom > top) Damage::gather(shown.changed, {left, top, right - left, bottom - top});
    }

    // The picture's clear rim is a pixel, or three after every other new anchor: its corners move by a few pixels then
    // even where the picture moved by less than one, so that it is drawn where it now stands, not where it stood.
    // What lies beyond the screen's edges does not show: the part is cut to them, so that what changes its reach out
    // there, such as the edge of a level's floor that still settles beyond the canvas, leaves the corners where they
    // were, and the screen and what lies under a shade over it unchanged.
    const float rim = run.anchors % 2 == 0 ? 1 : 3;
    const float left = std::max({std::floor(bounds.min.x) - rim, 0.f, -shift.x});
    const float top = std::max({std::floor(bounds.min.y) - rim, 0.f, -shift.y});
    const float right = std::min({std::ceil(bounds.max.x) + rim, static_cast<float>(run.room.width),
                                  static_cast<float>(screen.width) - shift.x});
    const float bottom = std::min({std::ceil(bounds.max.y) + rim, static_cast<float>(run.room.height),
                                   static_cast<float>(screen.height) - shift.y});
    const Rect part{{left, top}, {std::max(right, left), std::max(bottom, top)}};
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

// A lifted picture, whose size follows its dialog's, is made in one of a few sizes, each side a step of a quarter
// larger than the last, so that a dialog opened again, or one of much the same size, finds its picture's texture made.
// The driver keeps a frame buffer for every size ever drawn into.
int KeptFrame::sizeClass(int pixels) {
    int side = 64;
    while (side < pixels) side = (side * 5 / 4 + 15) / 16 * 16;
    return side;
}

// Makes the picture's texture, when it has none of the screen's size (or, in a size class, of that size's class). A
// picture of the screen's size is copied pixel for pixel, which the nearest texel draws as the blend of the four
// around it does, and for less on the software rasteriser; the bars beside the game blend the frame as they stretch it.
bool KeptFrame::makeTexture(SDL_Renderer* renderer, Picture& picture, Damage::Box screen, bool inSizeClass) {
    const int width = inSizeClass ? sizeClass(screen.width) : screen.width;
    const int height = inSizeClass ? sizeClass(screen.height) : screen.height;
    if (servesSize(picture, width, height, inSizeClass)) return true;
    picture.holds = false;
    picture.width = picture.height = 0;
    picture.texture.reset();
    // A spare taken keeps its own size.
    int madeWidth = width, madeHeight = height;
    // Each spare is scaled as the pictures that take it are: the spare as one of the screen's size, the panel's in a
    // size class. Setting how a texture is scaled, SDL's GL renderer binds it behind the binding that it notes, so
    // that the next shape drawn from the page noted as bound would sample the spare instead: it is set only on a
    // texture just made, which SDL notes as it makes it.
    if (&picture != &spare && !inSizeClass && spare.texture && spare.width == width && spare.height == height) {
        picture.texture = std::move(spare.texture);
        spare.width = spare.height = 0;
    } else if (&picture != &panelSpare && inSizeClass && servesSize(panelSpare, width, height, true)) {
        picture.texture = std::move(panelSpare.texture);
        madeWidth = std::exchange(panelSpare.width, 0);
        madeHeight = std::exchange(panelSpare.height, 0);
    } else {
        picture.texture = makeTargetTexture(renderer, width, height);
        if (picture.texture)
            SDL_SetTextureScaleMode(picture.texture.get(), inSizeClass ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    if (!picture.texture) return false;
    picture.width = madeWidth;
    picture.height = madeHeight;
    SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_NONE);
    return true;
}

// As wide as the picture of a dialog that reaches both sides of the screen, such as the list of events or the wishing
// pool, which takes the room around the screen on either side, and as high as the screen: one of the screen's own width
// would not serve such a dialog, whose tap's frame would make a texture of the next size class itself.
Damage::Box KeptFrame::panelSpareRoom(Damage::Box screen) {
    return {0, 0, screen.width + 2 * keptFrame::marginOf(screen).x, screen.height};
}

bool KeptFrame::makesTexture(const Picture& picture, Damage::Box screen, bool inSizeClass) const {
    const int width = inSizeClass ? sizeClass(screen.width) : screen.width;
    const int height = inSizeClass ? sizeClass(screen.height) : screen.height;
    const auto isOfTheSize = [&](const Picture& made) {
        return made.texture && made.width == width && made.height == height;
    };
    return !servesSize(picture, width, height, inSizeClass) &&
           (&picture == &spare || inSizeClass || !isOfTheSize(spare)) &&
           (&picture == &panelSpare || !inSizeClass || !servesSize(panelSpare, width, height, true));
}

// Whether the picture's texture serves a picture of that size: one of that size, or in a size class a larger one, such
// as the spare made for a panel as large as the screen that a dialog opened over another took. Making a texture costs
// the main thread in proportion to its pixels: a dialog whose own would be less than half as large makes it, which
// costs little, and leaves the spare to a larger one; half as large, that is, as the larger or as one of the screen's
// size class, whichever is less, as the spare is wider than the screen: a dialog that takes it keeps it.
bool KeptFrame::servesSize(const Picture& picture, int width, int height, bool inSizeClass) const {
    if (!picture.texture) return false;
    if (picture.width == width && picture.height == height) return true;
    constexpr int64_t leastShare = 2;
    const int64_t larger = std::min(int64_t{picture.width} * picture.height,
                                    int64_t{sizeClass(spareSize.width)} * sizeClass(spareSize.height));
    return inSizeClass && picture.width >= width && picture.height >= height && leastShare * width * height >= larger;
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
