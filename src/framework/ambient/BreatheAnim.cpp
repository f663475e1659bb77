/*
 * Each switch, restart or touch replaces one routine, which waits out the quiet time and then
 * starts a scale tween every period.
 */
#include "framework/ambient/BreatheAnim.h"

#include "framework/motion/ScaleSteps.h"
#include "platform/scene/Input.h"

COMPONENT(BreatheAnim);
COMPONENT(BottomButtonAnim);

void RepeatedJump::SetAnimator(bool isPlay) {
    isSwitchedOn() = isPlay;
    ResetPassTime();
}

void RepeatedJump::ResetPassTime() {
    stopJumping();
    if (isSwitchedOn()) doAnimatior = startRoutine(keepJumping());
}

Routine RepeatedJump::keepJumping() {
    constexpr float period = 2.5f;
    constexpr float up = 0.2f;
    constexpr float down = 0.35f;

    if (quietTime() > 0) co_await seconds(quietTime());
    while (true) {
        s.kill();
        s = scaleInSteps(node(), {{targetScale, up}, {1, down}, {targetScale, up}, {1, down}}, Ease::Linear);
        // The double jump takes 2 × (0.2 + 0.35) = 1.1 seconds, which leaves 1.4 of rest.
        co_await seconds(period);
    }
}

void BottomButtonAnim::update() {
    if (Input::touchBeganThisFrame()) ResetPassTime();
}
