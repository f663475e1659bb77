/*
 * Offers two ways to fade the same target: fade() stores a state that update() advances by frame
 * time, and fade2() hands the work to a tween. Both set the starting alpha at once and share
 * ending() for what follows.
 */
#include "framework/motion/ActionFade.h"

#include "platform/core/FrameTime.h"
#include "platform/scene/Node.h"

COMPONENT(ActionFade);

void ActionFade::fade(float allChangeTime, float toAlpha, Callback<> endCall, bool isNeedDestroy) {
    faded()->setAlpha(1 - toAlpha);
    stepped = {toAlpha, allChangeTime, ending(std::move(endCall), isNeedDestroy)};
}

void ActionFade::fade2(float time, float toAlpha, Callback<> endCall, bool destroy) {
    tw.kill();
    faded()->setAlpha(1 - toAlpha);
    tw = tween::fade(faded(), toAlpha, time).ease(Ease::Linear).onComplete(ending(std::move(endCall), destroy));
}

// A fade that was asked for before the first frame stands: a mask closed at once must not fade in.
void ActionFade::start() {
    if (autoShow && !stepped) fadeShow();
}

void ActionFade::update() {
    if (!stepped) return;
    const float elapsed = FrameTime::delta();
    const bool isLastStep = elapsed >= stepped->secondsLeft;
    // Covers the share of the remaining way that this frame takes of the remaining time, which
    // makes the fade linear. From 0 to 1 with 1 second left, a frame of 0.25 gives 0.25; the next
    // covers a third of the remaining 0.75 and gives 0.5. The last step uses 1, which lands on the
    // target and avoids dividing by zero.
    faded()->setAlpha(std::lerp(faded()->alpha(), stepped->toAlpha, isLastStep ? 1 : elapsed / stepped->secondsLeft));
    stepped->secondsLeft -= elapsed;
    // The state is cleared before the callback runs, so a new fade started from the callback is
    // kept.
    if (isLastStep) std::exchange(stepped, std::nullopt)->onEnd();
}

Ref<Node> ActionFade::faded() const {
    return cg ? Ref<Node>(cg) : node();
}

Callback<> ActionFade::ending(Callback<> endCall, bool destroy) {
    // The callback runs before the node is destroyed. What goes is the component's own node, even
    // when `cg` is what fades.
    return [endCall, doomed = destroy ? node() : nullptr] {
        endCall();
        if (doomed) doomed->destroy();
    };
}
