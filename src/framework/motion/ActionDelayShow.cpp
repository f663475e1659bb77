/*
 * Hides the listed nodes on enabling, then a routine shows them in order of delay.
 */
#include "framework/motion/ActionDelayShow.h"

#include <algorithm>

#include "platform/core/FrameTime.h"

COMPONENT(ActionDelayShow);

void ActionDelayShow::onEnable() {
    // The routine waits only forwards, so the shortest delay must come first. Equal delays keep
    // their order in the list.
    std::ranges::stable_sort(objList, {}, &data::deley);
    for (const data& entry : objList) entry.obj->setActive(false);
    stopAllRoutines();
    startRoutine(showInTurn(objList));
}

Routine ActionDelayShow::showInTurn(std::vector<data> entries) {
    const double enabledAt = FrameTime::now();
    for (const data& entry : entries) {
        // Measured from the enabling, so waits do not add up: delays of 1 and 3 seconds wait 1,
        // then about 2.
        const auto timeLeft = static_cast<float>(enabledAt + entry.deley - FrameTime::now());
        if (timeLeft > 0) co_await seconds(timeLeft);
        if (entry.obj) entry.obj->setActive(true);
    }
}
