/*
 * Both float methods work out a local height and pass it to bobTo(), which replaces the running
 * tween with an endless back-and-forth one.
 */
#include "framework/motion/ActionFloat.h"

#include "platform/core/Random.h"
#include "platform/scene/Node.h"

COMPONENT(ActionFloat);

void ActionFloat::start() {
    if (isPlay) actFloatAbs();
}

void ActionFloat::actFloatAbs() {
    bobTo(self().localPosition().y + height);
}

void ActionFloat::actFloat() {
    // A `time` of 2 becomes 1.6 to 2.6 seconds. The field keeps the result, so the next call
    // varies it further.
    time += time * Random::cosmetic().range(-0.2f, 0.3f);
    if (Random::cosmetic().range(0, 100) > 50) height = -height;
    bobTo(height);
}

void ActionFloat::bobTo(float y) {
    stop();
    tw = tween::moveLocalY(node(), y, time).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
}
