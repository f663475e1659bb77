/*
 * Moves and shrinks the node to 0.3 over the same time, replacing an earlier flight; the callback
 * hangs on the move.
 */
#include "framework/motion/ActionFly.h"

#include "platform/scene/Node.h"

COMPONENT(ActionFly);

void ActionFly::fly(Vec2 tarPos, Callback<> endCall) {
    constexpr float endScale = 0.3f;
    tw.kill();
    twScale.kill();
    twScale = tween::scale(node(), endScale, time);
    tw = tween::moveWorld(node(), tarPos, time).onComplete(std::move(endCall));
}
