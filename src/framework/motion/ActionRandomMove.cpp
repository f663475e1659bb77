/*
 * A routine that tweens the node to a point, waits that point's time and picks another. Starting
 * anew stops the earlier routine, so one at a time picks the points.
 */
#include "framework/motion/ActionRandomMove.h"

#include "platform/animation/Tween.h"
#include "platform/core/Random.h"

COMPONENT(ActionRandomMove);

void ActionRandomMove::start() {
    if (autoPlay) startWork(node());
}

void ActionRandomMove::startWork(const Ref<Node>& rectTrans) {
    stop();
    coroutineMove = startRoutine(hop(rectTrans));
}

Routine ActionRandomMove::hop(Ref<Node> rectTrans) {
    // Checked again after each wait, since the node or the points may have changed meanwhile.
    for (int index = 0; rectTrans && index < std::ssize(allPoints);) {
        tween::moveLocal(rectTrans, allPoints[index].pos, moveNextPointTime);
        co_await seconds(allPoints[index].time);

        const int count = static_cast<int>(allPoints.size());
        // The step is at least 1, and a sum past the end goes to the first point: of four, index 2
        // plus 3 gives 5, so 0. The inner max keeps the bounds in order if the list has become
        // empty.
        index += Random::cosmetic().range(1, std::max(count, 1));
        if (index >= count) index = 0;
    }
}
