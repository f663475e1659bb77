/*
 * Scrolls by a single offset that grows as later content comes into view. Drags, glides, the wheel
 * and jumps all end in moveTo, which writes the content's position, then tells the subclass and
 * after it the listeners. During a drag, update measures the speed from the movement between
 * frames; after it, the same speed feeds either the spring back from beyond an end or the fling as
 * it runs down. stopMoving ends fling and glide, so that a new movement does not compete with an
 * old one.
 */
#include "platform/ui/ScrollView.h"

#include "platform/animation/Tween.h"
#include "platform/core/FrameTime.h"

namespace {

constexpr float wheelStep = 140;
// The share of a fling's speed that is left after a second.
constexpr float glideLeft = 0.05f;
constexpr float restingSpeed = 8;
constexpr float springTime = 0.09f;
// How much of the finger's movement the content follows beyond its ends.
constexpr float give = 0.35f;

}  // namespace

float ScrollView::offset() const {
    return horizontal ? -content->anchoredPosition().x : content->anchoredPosition().y;
}

float ScrollView::maxOffset() const {
    // Content shorter than the view cannot move, so this is 0 and not negative.
    return std::max(content->size()[axis()] - self().size()[axis()], 0.f);
}

float ScrollView::progress() const {
    const float most = maxOffset();
    return most > 0 ? std::clamp(offset() / most, 0.f, 1.f) : 0;
}

void ScrollView::setOffset(float distance) {
    stopMoving();
    moveTo(std::clamp(distance, 0.f, maxOffset()));
}

void ScrollView::glideTo(float distance, float seconds, float after) {
    stopMoving();
    tween::number(this, offset(), std::clamp(distance, 0.f, maxOffset()), seconds, {this, &ScrollView::moveTo})
        .ease(Ease::OutCubic)
        .delay(after);
}

void ScrollView::reveal(const Node& inside) {
    const Rect view = self().canvasRect();
    const Rect shown = inside.canvasRect();
    const int along = axis();
    // Turns canvas lengths into the view's own: 600 units shown over 300 of canvas give 0.5, so a
    // node sticking out by 20 needs a move of 40.
    const float canvasPerUnit = self().size()[along] > 0 ? view.size()[along] / self().size()[along] : 0;
    if (canvasPerUnit <= 0) return;
    // How far the node sticks out of the view's far end, or (below 0) out of its near end.
    float beyond = 0;
    if (shown.max[along] > view.max[along]) beyond = shown.max[along] - view.max[along];
    // For a node that sticks out at both ends this test wins, and its min edge is lined up.
    if (shown.min[along] < view.min[along]) beyond = shown.min[along] - view.min[along];
    // A growing offset moves the content to the left, or upwards.
    if (beyond != 0) setOffset(offset() + (horizontal ? beyond : -beyond) / canvasPerUnit);
}

void ScrollView::stopMoving() {
    velocity = 0;
    tween::killAll(this);
}

void ScrollView::moveTo(float distance) {
    if (clamped) distance = std::clamp(distance, 0.f, maxOffset());
    Vec2 position = content->anchoredPosition();
    position[axis()] = horizontal ? -distance : distance;
    content->setAnchoredPosition(position);
    onMoved();
    onScrolled();
}

void ScrollView::update() {
    const float seconds = FrameTime::unscaledDelta();
    const float now = offset();
    // Stored before the early returns, so that the next frame measures its own movement alone.
    const float moved = now - std::exchange(offsetLastFrame, now);
    if (seconds <= 0) return;
    if (dragging) {
        // Blends in the new speed to even out jerky input: a third of it at 60 frames a second,
        // all of it from 0.05 seconds a frame.
        velocity = std::lerp(velocity, moved / seconds, std::min(seconds * 20, 1.f));
        return;
    }
    const float within = std::clamp(now, 0.f, maxOffset());
    if (within != now) {
        const float next = smoothDamp(now, within, velocity, springTime, seconds);
        const bool arrived = std::abs(next - within) < 0.5f;
        // Within half a unit the content is put exactly on its end; otherwise the spring would
        // keep running on tiny remainders.
        if (arrived) velocity = 0;
        moveTo(arrived ? within : next);
    } else if (velocity != 0) {
        // The power makes the decay independent of the frame rate: 1000 units a second become 50
        // after one second.
        velocity *= std::pow(glideLeft, seconds);
        if (std::abs(velocity) < restingSpeed) velocity = 0;
        moveTo(now + velocity * seconds);
    }
}

void ScrollView::onDisable() {
    dragging = false;
    velocity = 0;
}

bool ScrollView::acceptsDrag(Vec2 direction) const {
    const bool alongOwnAxis = std::abs(direction[axis()]) >= std::abs(direction[1 - axis()]);
    // A drag across the axis is left to an outer scroll view; where there is none, it is accepted
    // here.
    return alongOwnAxis || !self().parent() || !self().parent()->getInParents<ScrollView>();
}

void ScrollView::onPotentialDrag(const PointerEvent&) {
    stopMoving();
}

void ScrollView::onDragStart(const PointerEvent&) {
    dragging = true;
}

void ScrollView::onDrag(const PointerEvent& event) {
    // Both points are converted, so the movement is in the view's own units whatever its scale.
    const Vec2 way = self().toLocal(event.position) - self().toLocal(event.position - event.delta);
    const float now = offset();
    const bool beyondEnds = now < 0 || now > maxOffset();
    moveTo(now + (horizontal ? -way.x : way.y) * (beyondEnds ? give : 1));
}

void ScrollView::onDragEnd(const PointerEvent&) {
    dragging = false;
}

void ScrollView::onWheel(float notches) {
    setOffset(offset() - notches * wheelStep);
}

COMPONENT(ScrollView);
