#include "platform/render/PainterParts.h"

#include <array>

using painting::toByte;

namespace {

// Keeps the part of a convex shape on one side of a line across an axis.
void cutAlong(std::vector<Painter::Corner>& corners, std::vector<Painter::Corner>& kept, int axis, float edge,
              float side) {
    kept.clear();
    for (size_t i = 0; i < corners.size(); ++i) {
        const Painter::Corner& from = corners[i];
        const Painter::Corner& to = corners[(i + 1) % corners.size()];
        const float before = (from.position[axis] - edge) * side;
        const float after = (to.position[axis] - edge) * side;
        if (before >= 0) kept.push_back(from);
        if (before * after >= 0) continue;
        const float t = before / (before - after);
        kept.push_back(
            {lerp(from.position, to.position, t), lerp(from.fraction, to.fraction, t), lerp(from.color, to.color, t)});
    }
    corners.swap(kept);
}

}  // namespace

void Painter::polygon(const Source& source, std::span<const Corner> corners) {
    if (!source.page || (corners.front().color.a <= 0 && corners.back().color.a <= 0)) return;
    onCanvas.assign(corners.begin(), corners.end());
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (Corner& corner : onCanvas) {
        const Vec2 at = corner.position = transform.apply(corner.position);
        bounds = {{std::min(bounds.min.x, at.x), std::min(bounds.min.y, at.y)},
                  {std::max(bounds.max.x, at.x), std::max(bounds.max.y, at.y)}};
    }
    const bool isInside = bounds.min.x >= clip.min.x && bounds.min.y >= clip.min.y && bounds.max.x <= clip.max.x &&
                          bounds.max.y <= clip.max.y;
    if (!bounds.overlaps(clip)) {
        if (drawing) drawing->beyondClip.push_back(boundsOf(corners));
        return;
    }
    if (drawing && (!isInside || isSplit(bounds))) drawing->placesWhole = false;
    // Clipping here instead of on the graphics card keeps lists in the same batch as all else.
    for (const int axis : {0, 1}) {
        if (bounds.min[axis] < clip.min[axis]) cutAlong(onCanvas, spare, axis, clip.min[axis], 1);
        if (bounds.max[axis] > clip.max[axis]) cutAlong(onCanvas, spare, axis, clip.max[axis], -1);
    }
    splitsLargeShapes ? emitInPieces(source, onCanvas, bounds.intersection(clip)) : emit(source, onCanvas);
    if (drawing && drawing->placesWhole) {
        for (const Corner& corner : corners) drawing->onNode.push_back(corner.position);
    }
}

Rect Painter::boundsOf(std::span<const Corner> corners) {
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Corner& corner : corners) {
        bounds = {{std::min(bounds.min.x, corner.position.x), std::min(bounds.min.y, corner.position.y)},
                  {std::max(bounds.max.x, corner.position.x), std::max(bounds.max.y, corner.position.y)}};
    }
    return bounds;
}

bool Painter::isSplit(const Rect& bounds) const {
    constexpr float mostPixels = 100'000;
    return splitsLargeShapes && bounds.width() * bounds.height() * scale * scale > mostPixels;
}

// SDL's software renderer multiplies a triangle's area by its texture coordinates in 32 bits, and reads outside the
// texture when that overflows.
void Painter::emitInPieces(const Source& source, const std::vector<Corner>& corners, const Rect& bounds) {
    if (!isSplit(bounds)) return emit(source, corners);
    const int axis = bounds.height() > bounds.width();
    const float middle = bounds.center()[axis];
    for (const float side : {-1.f, 1.f}) {
        std::vector<Corner> half = corners;
        cutAlong(half, spare, axis, middle, side);
        Rect halfBounds = bounds;
        (side < 0 ? halfBounds.max : halfBounds.min)[axis] = middle;
        emitInPieces(source, half, halfBounds);
    }
}

void Painter::emit(const Source& source, std::span<const Corner> corners) {
    const Vec2 span = source.uv.size();
    shape.clear();
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    // Most shapes have one colour at every corner, turned into bytes once.
    const Color* last = nullptr;
    std::array<uint8_t, 4> bytes{};
    for (const auto& [position, fraction, color] : corners) {
        if (!last || color != *last) {
            bytes = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a * alpha)};
            last = &color;
        }
        const Vec2 pixel = pixelOf(position);
        const Vertex& vertex =
            shape.emplace_back(Vertex{pixel.x, pixel.y, bytes[0], bytes[1], bytes[2], bytes[3],
                                      source.uv.min.x + span.x * fraction.x, source.uv.min.y + span.y * fraction.y});
        bounds = {{std::min(bounds.min.x, vertex.x), std::min(bounds.min.y, vertex.y)},
                  {std::max(bounds.max.x, vertex.x), std::max(bounds.max.y, vertex.y)}};
    }
    // Smoothing reaches a pixel beyond a triangle's edge.
    bounds = bounds.grown(1);
    shapeAlphas.clear();
    if (run) {
        for (const Corner& corner : corners) shapeAlphas.push_back(toByte(corner.color.a * alpha / run->alpha));
    }
    if (drawing) {
        drawing->steps.push_back({.kind = Step::Kind::Shape,
                                  .isOpaque = isOpaqueShape,
                                  .page = source.page,
                                  .first = static_cast<int>(drawing->vertices.size()),
                                  .count = static_cast<int>(shape.size()),
                                  .bounds = bounds});
        drawing->vertices.insert(drawing->vertices.end(), shape.begin(), shape.end());
        drawing->unfaded.insert(drawing->unfaded.end(), shapeAlphas.begin(), shapeAlphas.end());
    }
    place(source.page, shape, shapeAlphas, bounds, isOpaqueShape);
    if (drawing) drawing->steps.back().at = lastEmitted;
}

void Painter::place(SDL_Texture* page, std::span<const Vertex> made, std::span<const uint8_t> unfaded,
                    const Rect& bounds, bool isOpaque) {
    const bool isForced = std::exchange(startsBatch, false);
    if (isForced) joinableFrom = batches.size();
    size_t batch = batches.size() - 1;
    if (batches.empty() || batches.back().page != page || isForced) {
        // A shape that overlaps nothing in the last batch may go at the end of the one before, when that draws from
        // its page: a picture of another page among those of one, such as a badge on every other tile, then costs
        // no draw call of its own.
        const bool joins = !isForced && batches.size() >= 2 && batches.size() - 2 >= joinableFrom &&
                           batches[batches.size() - 2].page == page &&
                           std::ssize(vertices) - batches.back().firstVertex <= mostVerticesJumped &&
                           std::ranges::none_of(lastShapes, [&](const Rect& shape) { return shape.overlaps(bounds); });
        if (joins) {
            batch = batches.size() - 2;
        } else {
            batches.push_back({page, static_cast<int>(vertices.size()), static_cast<int>(indices.size())});
            lastShapes.assign(1, bounds);
            batch = batches.size() - 1;
        }
    } else if (lastShapes.size() < mostShapesApart) {
        lastShapes.push_back(bounds);
    } else {
        // Beyond so many, the last batch is taken as what they cover together.
        Rect& all = lastShapes.back();
        all = {{std::min(all.min.x, bounds.min.x), std::min(all.min.y, bounds.min.y)},
               {std::max(all.max.x, bounds.max.x), std::max(all.max.y, bounds.max.y)}};
    }

    // The shape goes at the end of its batch, which is the last one unless it joined the one before.
    const bool isLast = batch + 1 == batches.size();
    const int at = isLast ? static_cast<int>(vertices.size()) : batches[batch + 1].firstVertex;
    const auto added = static_cast<int>(made.size());
    const int first = at - batches[batch].firstVertex;
    if (run) {
        // A shape drawn after one left out, put before where that one was, moves where what is drawn as it will be
        // ends.
        if (run->leftOutFrom) run->leftOutFrom = std::min(*run->leftOutFrom, at);
        const size_t runAt = static_cast<size_t>(at - batches[run->firstBatch].firstVertex);
        run->unfaded.insert(run->unfaded.begin() + static_cast<std::ptrdiff_t>(runAt), unfaded.begin(), unfaded.end());
    }
    if (isLast) {
        // Most shapes go at the end of the list, and painting places a thousand of them a frame: room is made once for
        // its corners and once for its triangles, which are written there.
        vertices.insert(vertices.end(), made.begin(), made.end());
        const size_t indexFrom = indices.size();
        indices.resize(indexFrom + 3 * static_cast<size_t>(std::max(added - 2, 0)));
        int* index = indices.data() + indexFrom;
        for (int i = 2; i < added; ++i, index += 3) {
            index[0] = first;
            index[1] = first + i - 1;
            index[2] = first + i;
        }
    } else {
        const int indexAt = batches[batch + 1].firstIndex;
        vertices.insert(vertices.begin() + at, made.begin(), made.end());
        // What follows in the last batch now begins later.
        for (auto shape = opaque.rbegin(); shape != opaque.rend() && shape->vertex >= at; ++shape)
            shape->vertex += added;
        shapeIndices.clear();
        for (int i = 2; i < added; ++i) shapeIndices.insert(shapeIndices.end(), {first, first + i - 1, first + i});
        indices.insert(indices.begin() + indexAt, shapeIndices.begin(), shapeIndices.end());
        batches.back().firstVertex += added;
        batches.back().firstIndex += static_cast<int>(shapeIndices.size());
    }
    if (isOpaque) keepIfOpaque(made, at);
    lastEmitted = at;
    earliestPlaced = std::min(earliestPlaced, at);
}
