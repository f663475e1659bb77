/*
 * Works out where a node lies and how large it is from its own frame and those of the nodes above
 * it, and changes that frame. The public readers settle pending layout first, while the raw
 * functions read frames as they stand, so that one settling serves a whole climb to the root.
 * Setters store into the frame and then either request layout or merely touch the scene, depending
 * on whether sizes or rows are concerned.
 */
#include "platform/core/FrameTime.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Layout.h"

Vec2 Node::rawSize() const {
    // With equal anchors the delta is the whole size. Otherwise it is added to a share of the
    // parent's: anchors 0.25 and 0.75 under a width of 200 with a delta of -10 give 100 - 10 = 90.
    if (!above || frame.anchorMin == frame.anchorMax) return frame.sizeDelta;
    return above->rawSize() * (frame.anchorMax - frame.anchorMin) + frame.sizeDelta;
}

Vec2 Node::rawPosition(Vec2 size, Vec2 parentSize) const {
    const Vec2 parentPivot = above ? above->frame.pivot : Vec2(0.5f);
    const auto along = [&](int axis) {
        // The result runs from the parent's pivot to this node's. Take a parent 200 wide with
        // pivot 0.5, and a node 40 wide with anchor and dock 0, pivot 0.5 and position 10: -100 +
        // 10 + 20 = -70.
        const float anchor = frame.anchorMin[axis] + (frame.anchorMax[axis] - frame.anchorMin[axis]) * frame.dock[axis];
        return (anchor - parentPivot[axis]) * parentSize[axis] + frame.position[axis] +
               (frame.pivot[axis] - frame.dock[axis]) * size[axis];
    };
    return {along(0), along(1)};
}

void Node::resized() {
    Scene::touch();
    if (group || !ownChildren.empty() || !graphics.empty() || Layout::isManaged(*this)) invalidateLayout();
}

void Node::invalidateLayout() {
    Layout::request(*this);
    Scene::touch();
}

void Node::setFloating(bool floating) {
    frame.floating = floating;
    // The row or column above has to be arranged again, not this node's own contents.
    if (above) above->invalidateLayout();
}

void Node::setAnchors(Vec2 min, Vec2 max) {
    frame.anchorMin = min;
    frame.anchorMax = max;
    frame.dock = frame.pivot;
    for (const int axis : {0, 1}) {
        // Parted anchors derive the size from the parent, which fitting or filling would
        // contradict.
        if (min[axis] != max[axis]) frame.sizing[axis] = Sizing::Fixed;
    }
    resized();
}

void Node::setPivot(Vec2 pivot) {
    frame.pivot = frame.dock = pivot;
    resized();
}

void Node::stretch(const Insets& insets) {
    // Anchors come first, as setOffsets relies on the dock they reset. Insets of 10 all round give
    // a delta of -20, so 180 inside a parent of 200.
    setAnchors(Vec2(0), Vec2(1));
    setOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
}

Vec2 Node::offsetMin() const {
    return anchoredPosition() - sizeDelta() * frame.dock;
}

Vec2 Node::offsetMax() const {
    return offsetMin() + sizeDelta();
}

void Node::setOffsets(Vec2 min, Vec2 max) {
    setSizeDelta(max - min);
    // Inverse of offsetMin: offsets 10 and -30 with dock 0.5 give delta -40 and position -10, and
    // -10 + 20 is 10 again.
    setAnchoredPosition(min + (max - min) * frame.dock);
}

Vec2 Node::sizeDelta() const {
    Layout::finishPending();
    return frame.sizeDelta;
}

void Node::setSizeDelta(Vec2 delta) {
    const bool wasFixed = frame.sizing[0] == Sizing::Fixed && frame.sizing[1] == Sizing::Fixed;
    // An equal delta may be skipped only if both axes are fixed already; otherwise the sizing
    // still has to change.
    if (wasFixed && frame.sizeDelta == delta) return;
    frame.sizeDelta = delta;
    setSizing(Sizing::Fixed, Sizing::Fixed);
}

Vec2 Node::size() const {
    Layout::finishPending();
    return rawSize();
}

void Node::setSize(Vec2 size) {
    // The bracket is the part that the anchors contribute. At size 180 with delta -20 it is 200,
    // so asking for 150 stores -50.
    setSizeDelta(frame.anchorMin == frame.anchorMax ? size : size - (this->size() - sizeDelta()));
}

void Node::setWidth(float width) {
    frame.sizeDelta.x = width - (size().x - sizeDelta().x);
    setSizing(Sizing::Fixed, frame.sizing[1]);
}

void Node::setHeight(float height) {
    frame.sizeDelta.y = height - (size().y - sizeDelta().y);
    setSizing(frame.sizing[0], Sizing::Fixed);
}

void Node::setSizing(Sizing width, Sizing height) {
    frame.sizing[0] = width;
    frame.sizing[1] = height;
    resized();
}

Rect Node::localRect() const {
    const Vec2 extent = size();
    return {-frame.pivot * extent, (1.f - frame.pivot) * extent};
}

Rect Node::canvasRect() const {
    return canvasTransform().apply(localRect());
}

Vec2 Node::anchoredPosition() const {
    Layout::finishPending();
    return frame.position;
}

void Node::setAnchoredPosition(Vec2 position) {
    if (std::exchange(frame.position, position) == position) return;
    // Code that has just put a node into a row often resets its position; the row has the last word in that frame.
    if (slotFrame == FrameTime::frame() && Layout::isManaged(*this)) {
        // NaN compares unequal even to itself, so no slot can pass for the one already applied.
        slot = Vec2(NAN);
        invalidateLayout();
    }
    Scene::touch();
}

Vec2 Node::localPosition() const {
    return rawPosition(size(), above ? above->size() : Vec2(0));
}

void Node::setLocalPosition(Vec2 position) {
    const Vec2 present = localPosition();
    // The difference is what anchors, dock and pivot add. If position 10 shows as -70 locally,
    // asking for -50 stores 30.
    setAnchoredPosition(present == frame.position ? position : position - (present - frame.position));
}

void Node::setCanvasPosition(Vec2 position) {
    setLocalPosition(above ? above->toLocal(position) : position);
}

Affine Node::canvasTransform() const {
    Layout::finishPending();
    Vec2 size;
    return rawCanvasTransform(size);
}

// Each node's size follows from the one above, which is handed down rather than worked out again from the root for
// every node on the way, as a tile deep in the board would.
Affine Node::rawCanvasTransform(Vec2& size) const {
    Vec2 parentSize(0);
    const Affine parent = above ? above->rawCanvasTransform(parentSize) : Affine{};
    // Same rule as rawSize; the two have to change together.
    size = above && frame.anchorMin != frame.anchorMax
               ? parentSize * (frame.anchorMax - frame.anchorMin) + frame.sizeDelta
               : frame.sizeDelta;
    const Affine local = Affine::from(rawPosition(size, parentSize), frame.scale, frame.rotation);
    return above ? parent * local : local;
}

void Node::setScale(Vec2 scale) {
    // Scale and rotation leave the size in the frame alone, so no layout is requested.
    if (std::exchange(frame.scale, scale) != scale) Scene::touch();
}

void Node::setRotation(float degrees) {
    if (std::exchange(frame.rotation, degrees) != degrees) Scene::touch();
}
