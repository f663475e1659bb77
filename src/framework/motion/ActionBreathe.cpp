/*
 * Builds a scale sequence for the chosen pattern and hands it to play(), which replaces the
 * running one and applies the delay and the loop count. The static add() and remove() let callers
 * use it on a node without handling the component themselves.
 */
#include "framework/motion/ActionBreathe.h"

#include "framework/motion/ScaleSteps.h"

COMPONENT(ActionBreathe);

void ActionBreathe::add(const Ref<Node>& trans, int tp, int count) {
    const Ref<ActionBreathe> action = trans->getOrAdd<ActionBreathe>();
    switch (tp) {
        case 1: return action->Breathe1(count);
        case 2: return action->Breathe2(count);
        // A `tp` other than 1 or 2 lands here.
        default: return action->Breathe3(count);
    }
}

void ActionBreathe::remove(const Ref<Node>& trans) {
    if (const Ref<ActionBreathe> action = trans->get<ActionBreathe>()) {
        trans->setScale(1);
        action->stop();
    }
}

void ActionBreathe::Breathe1(int count) {
    // Like the other two patterns this one ends at scale 1, so a repeat starts from the natural
    // size. One pass takes 2 seconds.
    play(scaleInSteps(node(),
                      {{1.1f, 1.2f}, {0.8f, 0.1f}, {1, 0.2f}, {0.9f, 0.1f}, {1, 0.2f}, {0.95f, 0.1f}, {1, 0.1f}}),
         count);
}

void ActionBreathe::Breathe2(int count) {
    play(scaleInSteps(node(), {{1.1f, 0.4f}, {0.9f, 0.4f}, {1.1f, 0.4f}, {0.9f, 0.4f}, {1.1f, 0.4f}, {1, 0.2f}}),
         count);
}

void ActionBreathe::Breathe3(int count) {
    play(scaleInSteps(node(), {{1.1f, 0.1f}, {0.9f, 0.1f}, {1, 0.05f}}), count);
}

void ActionBreathe::start() {
    if (isStartPlay) Breathe3(-1);
}

void ActionBreathe::play(const Tween& pattern, int count) {
    stop();
    seq = pattern.delay(count == 1 ? 0 : 1).loops(count);
}
