/*
 * Turns a direction into a start and an end position and tweens the one axis that differs.
 * Enabling the component runs this on its own node and keeps the tween, so that destruction can
 * kill it; the static methods leave the tween to the caller.
 */
#include "framework/motion/ActionMove.h"

#include "platform/scene/Node.h"

COMPONENT(ActionMove);

Tween ActionMove::Move(const Ref<Node>& recttrans, MOVEDIR dir, float time, Callback<> endAction) {
    return MoveByHeightWidth(recttrans, recttrans->height(), recttrans->width(), dir, time, std::move(endAction));
}

Tween ActionMove::MoveByHeightWidth(const Ref<Node>& recttrans, float height, float width, MOVEDIR dir, float time,
                                    Callback<> endAction) {
    if (dir < MOVEDIR::UP_IN || dir >= MOVEDIR::INVALID) return {};

    // The directions come in pairs, in before out, for each of these sides.
    const Vec2 sides[] = {{0, height}, {0, -height}, {-width, 0}, {width, 0}};
    // Relies on the order of the enum. LEFT_OUT is 5: odd, so it goes out, and 5 / 2 = 2 picks the
    // left side. A node at x 100 with a width of 300 then ends at -200.
    const bool comesIn = static_cast<int>(dir) % 2 == 0;
    const Vec2 here = recttrans->localPosition();
    const Vec2 outside = here + sides[static_cast<int>(dir) / 2];
    // Coming in, the node jumps outside first and slides back to where it stood.
    if (comesIn) recttrans->setLocalPosition(outside);

    const Vec2 target = comesIn ? here : outside;
    const Tween move = dir < MOVEDIR::LEFT_IN ? tween::moveLocalY(recttrans, target.y, time)
                                              : tween::moveLocalX(recttrans, target.x, time);
    return move.onComplete(std::move(endAction));
}

void ActionMove::onEnable() {
    const Vec2 distance = moveValue > 0 ? Vec2(moveValue) : self().size();
    // A positive `moveValue` serves for both axes. `inAction` is looked up when the move ends, so
    // it may be set after the enabling.
    tw = MoveByHeightWidth(node(), distance.y, distance.x, dir, time, {this, [this] { inAction(); }});
}
