#include <algorithm>
#include <numeric>
#include <span>

#include "platform/render/KeptFrame.h"
#include "platform/render/KeptFrameParts.h"

using keptFrame::bandPixels;
using keptFrame::batchesOf;
using keptFrame::placeRun;
using keptFrame::premultipliedBlending;
using keptFrame::Rest;
using keptFrame::restAfter;
using keptFrame::roomFor;

namespace {

// The rows that a new picture's cost is counted in, and its bands drawn by.
constexpr int rowsCounted = 16;

// What each row of a picture costs the list's triangles, as the area of those that reach into it; gives the last row
// that they reach, or -1 for none. Drawn in pieces, a triangle costs only the share of its bounds that lies in each
// piece, and nothing in one that a shape drawn after it hides whole, as it is drawn.
int costOfRows(const DrawList& list, const std::vector<Painter::Vertex>& vertices, std::vector<double>& cost,
               std::span<const Damage::Box> pieces = {}) {
    const int rows = static_cast<int>(cost.size());
    std::vector<int> hidden;
    hidden.reserve(pieces.size());
    for (const Damage::Box& piece : pieces) hidden.push_back(list.coveredFrom(keptFrame::areaOf(piece)));
    int lastRow = -1;
    // Spreads the area over the rows from the one holding `top` to the one holding `bottom`.
    const auto spread = [&](double area, float top, float bottom) {
        const int first = std::clamp(static_cast<int>(top) / rowsCounted, 0, rows - 1);
        const int last = std::clamp(static_cast<int>(bottom) / rowsCounted, 0, rows - 1);
        for (int row = first; row <= last; ++row) cost[static_cast<size_t>(row)] += area / (last - first + 1);
        lastRow = std::max(lastRow, last);
    };
    for (size_t batch = 0; batch < list.batches.size(); ++batch) {
        const Painter::Batch& first = list.batches[batch];
        const size_t end = batch + 1 < list.batches.size() ? list.batches[batch + 1].firstIndex : list.indices.size();
        for (size_t i = first.firstIndex; i + 2 < end; i += 3) {
            const Painter::Vertex& a = vertices[first.firstVertex + list.indices[i]];
            const Painter::Vertex& b = vertices[first.firstVertex + list.indices[i + 1]];
            const Painter::Vertex& c = vertices[first.firstVertex + list.indices[i + 2]];
            const double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            const float top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
            if (pieces.empty()) {
                spread(area, top, bottom);
                continue;
            }
            const float left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
            const float whole = (right - left) * (bottom - top);
            if (whole <= 0) continue;
            const int vertex =
                first.firstVertex + std::max({list.indices[i], list.indices[i + 1], list.indices[i + 2]});
            for (size_t piece = 0; piece < pieces.size(); ++piece) {
                if (vertex < hidden[piece]) continue;
                const Damage::Box& box = pieces[piece];
                const float across =
                    std::min(right, static_cast<float>(box.x + box.width)) - std::max(left, static_cast<float>(box.x));
                const float upper = std::max(top, static_cast<float>(box.y));
                const float lower = std::min(bottom, static_cast<float>(box.y + box.height));
                if (across <= 0 || lower <= upper) continue;
                spread(area * across * (lower - upper) / whole, upper, lower - 1e-3f);
            }
        }
    }
    return lastRow;
}

// The row after the last of a band from that one on that fills no more than the budget, and takes a row at least.
int bandEnd(const std::vector<double>& cost, int first, int lastRow, double budget) {
    int end = first;
    for (double filled = 0; end <= lastRow && (filled == 0 || filled + cost[static_cast<size_t>(end)] <= budget); ++end)
        filled += cost[static_cast<size_t>(end)];
    return end;
}

}  // namespace

namespace keptFrame {

std::optional<Rest> restAfter(const DrawList& list, const std::vector<Painter::Vertex>& vertices, const DrawList& ahead,
                              Damage::Box room) {
    const size_t count = ahead.vertices.size();
    if (vertices.size() < count || list.indices.size() < ahead.indices.size() ||
        list.batches.size() < ahead.batches.size() ||
        !std::equal(ahead.indices.begin(), ahead.indices.end(), list.indices.begin()))
        return std::nullopt;
    for (size_t batch = 0; batch < ahead.batches.size(); ++batch) {
        const DrawList::Batch &now = list.batches[batch], &then = ahead.batches[batch];
        if (now.page != then.page || now.firstVertex != then.firstVertex || now.firstIndex != then.firstIndex)
            return std::nullopt;
    }
    // The rest of the batch that the shapes drawn ahead end in draws only what came after them.
    const size_t split = ahead.batches.size() - 1;
    const int splitVertex = list.batches[split].firstVertex;
    for (size_t index = ahead.indices.size(); index < static_cast<size_t>(firstIndexOf(list, split + 1)); ++index) {
        if (splitVertex + list.indices[index] < static_cast<int>(count)) return std::nullopt;
    }
    Rest rest;
    rest.list.indices = list.indices;
    rest.list.batches.assign(list.batches.begin() + static_cast<std::ptrdiff_t>(split), list.batches.end());
    rest.list.batches.front().firstIndex = static_cast<int>(ahead.indices.size());
    for (const DrawList::Opaque& shape : list.opaque) {
        if (shape.vertex >= static_cast<int>(count)) rest.list.opaque.push_back(shape);
    }
    DrawList now = ahead;
    now.vertices.assign(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count));
    if (now.vertices != ahead.vertices) {
        Damage since;
        since.since(ahead, room, Damage::Pace::Exact);
        rest.changed = since.since(now, room, Damage::Pace::Exact);
    }
    return rest;
}

double costOfPicture(const DrawList& list, const std::optional<DrawList>& ahead, int aheadTop, Damage::Box room) {
    const auto rows = static_cast<size_t>((room.height + rowsCounted - 1) / rowsCounted);
    std::vector<double> cost(rows, 0);
    costOfRows(list, list.vertices, cost);
    const std::optional<Rest> rest = ahead ? restAfter(list, list.vertices, *ahead, room) : std::nullopt;
    if (!rest) return std::accumulate(cost.begin(), cost.end(), 0.0);
    std::vector<double> restCost(rows, 0);
    costOfRows(rest->list, list.vertices, restCost);
    double all = 0;
    for (size_t row = 0; row < rows; ++row)
        all += static_cast<int>(row) * rowsCounted < aheadTop ? restCost[row] : cost[row];
    for (const Damage::Box& box : rest->changed) all += static_cast<double>(box.width) * box.height;
    return all;
}

}  // namespace keptFrame

// A new picture of a large run costs the rasteriser more than a frame's time: it is drawn in bands across it, each as
// large as what is left of that time fills, top first. Where what it shows changes in the bands already drawn, they
// are drawn again. Where it was begun ahead, the rows that hold what was drawn then have the rest of the list drawn
// over them, unless the list no longer begins with that. True once it is drawn whole.
bool KeptFrame::drawBand(SDL_Renderer* renderer, Lifted& run, const DrawList& list, Damage::Pace pace,
                         double& pixelsLeft, double showing, double carried, bool allOrNone, const NextFrame* next) {
    const Damage::Box room = run.room;
    int& bandTop = *run.bandTop;
    const std::vector<Damage::Box> changed = run.picture.damage.since(list, room, pace);
    SDL_SetRenderTarget(renderer, run.picture.texture.get());
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blending);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    const std::vector<Painter::Vertex>& vertices = run.picture.damage.drawnVertices();
    std::optional<Rest> rest;
    if (run.ahead) rest = restAfter(list, vertices, *run.ahead, room);
    if (run.ahead && !rest && run.aheadTop > bandTop) {
        // The rows that still hold only what was drawn ahead are drawn anew.
        const SDL_Rect rows{0, bandTop, room.width, run.aheadTop - bandTop};
        SDL_RenderSetClipRect(renderer, &rows);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &rows);
        filled += int64_t{rows.w} * rows.h;
        SDL_SetRenderDrawBlendMode(renderer, blending);
    }
    if (!rest) {
        run.ahead.reset();
        run.aheadTop = 0;
    }
    const int aheadTop = rest ? run.aheadTop : 0;
    // A part drawn before that changed since is cleared and drawn again from all of the list.
    const auto drawAgain = [&](const SDL_Rect& clip) {
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &clip);
        filled += int64_t{clip.w} * clip.h;
        SDL_SetRenderDrawBlendMode(renderer, blending);
        const Damage::Box drawnAgain{clip.x, clip.y, clip.w, clip.h};
        drawBatches(renderer, list, vertices, &drawnAgain);
    };
    for (const Damage::Box& box : changed) {
        if (box.y >= bandTop) continue;
        drawAgain({box.x, box.y, box.width, std::min(box.y + box.height, bandTop) - box.y});
    }
    // What each row of the rest costs, drawn in pieces cut around what the list's opaque shapes hide, such as a card's
    // face over a panel: over what was drawn ahead, only the rest of the list.
    const int rows = (room.height + rowsCounted - 1) / rowsCounted;
    std::vector<double> cost(static_cast<size_t>(rows), 0);
    const std::vector<Damage::Box> pieces = piecesIn(renderer, list, {0, bandTop, room.width, room.height - bandTop});
    int lastRow = std::max(bandTop / rowsCounted, costOfRows(list, vertices, cost, pieces));
    if (rest) {
        // Where the shapes drawn ahead changed since, all of the list is drawn again, at a share of the row's cost.
        std::vector<double> restCost(static_cast<size_t>(rows), 0);
        costOfRows(rest->list, vertices, restCost, pieces);
        for (const Damage::Box& box : rest->changed) {
            const double share = static_cast<double>(box.width) / room.width;
            for (int row = box.y / rowsCounted; row <= (box.y + box.height - 1) / rowsCounted && row < rows; ++row)
                restCost[static_cast<size_t>(row)] +=
                    share * (cost[static_cast<size_t>(row)] + room.width * rowsCounted);
        }
        lastRow = bandTop / rowsCounted;
        for (int row = 0; row < rows; ++row) {
            const bool isAhead = row * rowsCounted < aheadTop;
            if (isAhead) cost[static_cast<size_t>(row)] = restCost[static_cast<size_t>(row)];
            if (cost[static_cast<size_t>(row)] > 0) lastRow = std::max(lastRow, row);
        }
    }
    // Where the rest would take this frame and the next, and the next also shows the picture, this one draws so much
    // that the next fills no more than it does, with what this one carries beside.
    double budget = pixelsLeft;
    double left = 0;
    for (int row = bandTop / rowsCounted; row <= lastRow; ++row) left += cost[static_cast<size_t>(row)];
    if (showing > 0 && left > budget && left - budget + showing > budget + carried)
        budget = std::clamp((left + showing - carried) / 2, 0.0, bandPixels);
    if (next) {
        // As little as leaves the next frame within a rising frame's budget, where this one stays within it too.
        const double least = left - std::max(keptFrame::risingFramePixels - next->beside - next->showing, 0.0);
        if (least <= 0 || least > keptFrame::risingFramePixels - next->filledNow) return false;
        budget = std::min(budget, least);
    }
    const int end = bandEnd(cost, bandTop / rowsCounted, lastRow, budget);
    if (allOrNone && bandTop == 0 && aheadTop == 0 && end <= lastRow) return false;
    if (bandTop == 0 && aheadTop == 0) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
    }
    for (int row = bandTop / rowsCounted; row < end; ++row) pixelsLeft -= cost[static_cast<size_t>(row)];
    const int bandBottom = std::min(end * rowsCounted, room.height);
    const auto drawRows = [&](const DrawList& part, int top, int bottom) {
        drawInPieces(renderer, list, part, vertices, {0, top, room.width, bottom - top});
    };
    if (rest) {
        const int aheadBottom = std::min(bandBottom, aheadTop);
        drawRows(rest->list, bandTop, aheadBottom);
        for (const Damage::Box& box : rest->changed) {
            const int top = std::max(box.y, bandTop), bottom = std::min(box.y + box.height, aheadBottom);
            if (bottom > top) drawAgain({box.x, top, box.width, bottom - top});
        }
    }
    drawRows(list, std::max(bandTop, aheadTop), bandBottom);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (end <= lastRow) {
        bandTop = bandBottom;
        return false;
    }
    run.bandTop.reset();
    run.ahead.reset();
    run.aheadTop = 0;
    run.picture.holds = true;
    return true;
}

// Cut where the opaque shapes of the whole list hide much, such as a card's face over a panel, each part of the box
// draws only what lies over the shape that hides it.
void KeptFrame::drawInPieces(SDL_Renderer* renderer, const DrawList& whole, const DrawList& part,
                             const std::vector<Painter::Vertex>& vertices, const Damage::Box& box) {
    if (box.width <= 0 || box.height <= 0) return;
    for (const Damage::Box& piece : piecesIn(renderer, whole, box)) {
        const SDL_Rect clip{piece.x, piece.y, piece.width, piece.height};
        SDL_RenderSetClipRect(renderer, &clip);
        drawBatches(renderer, part, vertices, &piece);
    }
}

// The frame in which a dialog's shade comes, which takes what the screen shows under it, draws none of a new picture
// that it would not draw whole, its pictures at hand, and leaves it for once it is shown; where no time is left then,
// as on a busy machine, the next frame draws it beside the shade, and all of it with showing it fills more than a
// rising frame's budget. So, once the rest of the frame is drawn, it draws as much of the picture as leaves the next
// frame within the budget, where it stays within it too, with the copy of the screen and the making of the picture's
// texture counted in it; the time between goes on with the rest. Where they cannot both, the picture is left whole to
// the time between, so that a store's panel tapped open with time to spare does not fill its tap's frame.
void KeptFrame::spreadOverTheTap(SDL_Renderer* renderer, Damage::Box screen) {
    const double screenPixels = static_cast<double>(screen.width) * screen.height;
    for (Lifted& run : lifted) {
        const std::optional<Lifted::Spread> spread = std::exchange(run.spread, std::nullopt);
        if (!spread || !run.putOff || !run.bandTop) continue;
        // The next frame fills the shade over all of the screen and what else changes much as this one did beside
        // new pictures and the copy.
        const NextFrame next{
            .beside = std::max(screenPixels, static_cast<double>(filled - filledByNewPictures - copiedFromScreen)),
            .showing = spread->showing,
            .filledNow = static_cast<double>(filled) + spread->making,
        };
        double pixelsLeft = bandPixels;
        if (!drawInto(renderer, run.picture, run.room, true)) continue;
        const int64_t filledBefore = filled;
        drawBand(renderer, run, *run.putOff, run.putOffPace, pixelsLeft, 0, 0, false, &next);
        filledByNewPictures += filled - filledBefore;
        newPicturesFilled += filled - filledBefore;
    }
    SDL_SetRenderTarget(renderer, nullptr);
}

void KeptFrame::beginWhole(const Painter& painter) {
    if (!aheadRenderer || !painter.isComplete()) return;
    for (const Painter::Whole& drawn : painter.keptWholes()) {
        const auto run = std::ranges::find(lifted, drawn.root, &Lifted::root);
        if (run == lifted.end() || run->framesLeftOut == 0 || run->wasShown) continue;
        DrawList list = batchesOf(painter, drawn.firstBatch, drawn.endBatch);
        const std::vector<Painter::Vertex> onScreen = list.vertices;
        const std::vector<DrawList::Opaque> opaqueOnScreen = list.opaque;
        Vec2 shift(0);
        Rect bounds;
        // One begun ahead already stays where it was anchored, as the next frame places the run there; one left out
        // whole is anchored where it stands, as the next frame would have anchored it.
        const bool isAnchored = run->bandTop.has_value();
        if (!isAnchored) {
            placeRun(list, onScreen, opaqueOnScreen, drawn, drawn.origin, Vec2(0), {}, shift, bounds);
            roomFor(bounds, drawnFor, run->outgrown, run->corner, run->room);
            run->anchor = drawn.origin;
        }
        if (!placeRun(list, onScreen, opaqueOnScreen, drawn, run->anchor, run->corner, run->room, shift, bounds)) {
            if (!isAnchored) run->room = {};
            continue;
        }
        if (!isAnchored) ++run->anchors;
        run->picture.holds = false;
        run->picture.damage.forget();
        run->bandTop = 0;
        run->ahead = std::move(list);
        run->aheadTop = 0;
        if (std::ranges::find(aheadNow, run->root) == aheadNow.end()) aheadNow.push_back(run->root);
    }
}

void KeptFrame::drawPicturesAhead(SDL_Renderer* renderer, double pixelsLeft, bool waitedBefore) {
    pixelsLeft = std::min(pixelsLeft, bandPixels);
    for (const Node* root : aheadNow) {
        const auto run = std::ranges::find(lifted, root, &Lifted::root);
        if (run == lifted.end()) continue;
        // What was left for after the frame waits for that, and is then drawn as far as the time left goes: the
        // rasteriser fills it while the next frame is made. What it cannot fill by then is left to the next frame's
        // band, as it would otherwise run on into that frame beside all that the frame draws itself.
        if (run->putOff) {
            if (waitedBefore) continue;
            const DrawList list = *std::exchange(run->putOff, std::nullopt);
            if (run->bandTop && pixelsLeft > 0 && drawInto(renderer, run->picture, run->room, true))
                drawBand(renderer, *run, list, run->putOffPace, pixelsLeft);
            continue;
        }
        if (!run->ahead || pixelsLeft <= 0 || (waitedBefore && run->framesLeftOut < 2)) continue;
        if (!drawInto(renderer, run->picture, run->room, true) ||
            SDL_SetTextureBlendMode(run->picture.texture.get(), premultipliedBlending()) != 0) {
            run->ahead.reset();
            run->aheadTop = 0;
            continue;
        }
        drawAhead(renderer, *run, pixelsLeft);
    }
    SDL_SetRenderTarget(renderer, nullptr);
}

void KeptFrame::putOff(Lifted& run, const DrawList& list, Damage::Pace pace) {
    run.putOff = list;
    run.putOffPace = pace;
    aheadNow.push_back(run.root);
}

bool KeptFrame::isAheadLeft(const Node* root) const {
    const auto run = std::ranges::find(lifted, root, &Lifted::root);
    return run != lifted.end() && (run->putOff || (run->ahead && run->aheadTop < run->room.height));
}

// While a new picture waits for what it shows, the shapes that it draws before the first still to come are drawn into
// it, in bands as large as the pixels left fill, top first, each cut around what its opaque shapes hide as the bands
// drawn later are: the layers that a dialog's panel stacks, its frame under its middle, the middle under a well of
// rooms, the well under their walls and trays, are drawn only where they show, and the band goes further for it.
void KeptFrame::drawAhead(SDL_Renderer* renderer, Lifted& run, double& pixelsLeft) {
    const DrawList& ahead = *run.ahead;
    const Damage::Box room = run.room;
    if (run.aheadTop >= room.height) return;
    if (run.aheadTop == 0) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
    }
    const int rows = (room.height + rowsCounted - 1) / rowsCounted;
    std::vector<double> cost(static_cast<size_t>(rows), 0);
    const std::vector<Damage::Box> pieces =
        piecesIn(renderer, ahead, {0, run.aheadTop, room.width, room.height - run.aheadTop});
    const int lastRow = costOfRows(ahead, ahead.vertices, cost, pieces);
    const int first = run.aheadTop / rowsCounted;
    const int end = bandEnd(cost, first, lastRow, pixelsLeft);
    for (int row = first; row < end; ++row) pixelsLeft -= cost[static_cast<size_t>(row)];
    const int bottom = end > lastRow ? room.height : std::min(end * rowsCounted, room.height);
    drawInPieces(renderer, ahead, ahead, ahead.vertices, {0, run.aheadTop, room.width, bottom - run.aheadTop});
    SDL_RenderSetClipRect(renderer, nullptr);
    run.aheadTop = bottom;
}
