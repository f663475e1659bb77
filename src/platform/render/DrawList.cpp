/*
 * Splits a draw list in two at a batch, each part complete in itself, and finds the last single
 * shape that hides a box.
 */
#include "platform/render/DrawList.h"

DrawList DrawList::from(size_t batch) const {
    DrawList part;
    if (batch >= batches.size()) return part;
    const Batch& first = batches[batch];
    part.vertices.assign(vertices.begin() + first.firstVertex, vertices.end());
    // Indices count from their own batch's first vertex, so they are copied unchanged; only batch
    // starts and opaque shapes shift. Cut at vertex 8, a batch from 12 starts at 4.
    part.indices.assign(indices.begin() + first.firstIndex, indices.end());
    for (size_t i = batch; i < batches.size(); ++i)
        part.batches.push_back(
            {batches[i].page, batches[i].firstVertex - first.firstVertex, batches[i].firstIndex - first.firstIndex});
    for (const Opaque& shape : opaque) {
        if (shape.vertex >= first.firstVertex) part.opaque.push_back({shape.box, shape.vertex - first.firstVertex});
    }
    return part;
}

int DrawList::coveredFrom(const Rect& box) const {
    int latest = -1;
    for (const Opaque& shape : opaque) {
        // One shape must contain the whole box, shared edges included; two that cover it only
        // together don't count.
        if (shape.vertex > latest && shape.box.min.x <= box.min.x && shape.box.min.y <= box.min.y &&
            shape.box.max.x >= box.max.x && shape.box.max.y >= box.max.y)
            latest = shape.vertex;
    }
    return latest;
}

DrawList DrawList::before(size_t batch) const {
    DrawList part;
    // Past the end everything comes before, just as `from` then gives an empty list.
    if (batch >= batches.size()) return *this;
    const Batch& end = batches[batch];
    part.vertices.assign(vertices.begin(), vertices.begin() + end.firstVertex);
    part.indices.assign(indices.begin(), indices.begin() + end.firstIndex);
    part.batches.assign(batches.begin(), batches.begin() + static_cast<std::ptrdiff_t>(batch));
    for (const Opaque& shape : opaque) {
        if (shape.vertex < end.firstVertex) part.opaque.push_back(shape);
    }
    return part;
}
