#pragma once

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

// Makes its node jump twice every few seconds. A jump under way always finishes.
class RepeatedJump : public Component {
public:
    // Switches the jumping on or off.
    void SetAnimator(bool isPlay);
    // Starts over, if it is switched on.
    void ResetPassTime();

    void start() override { ResetPassTime(); }
    void onDestroy() override { s.kill(); }

protected:
    void stopJumping() { doAnimatior.stop(); }

private:
    virtual bool& isSwitchedOn() = 0;
    virtual float quietTime() const = 0;
    Routine keepJumping();

    float FIELD(targetScale, 1.2f);
    RoutineHandle doAnimatior;
    Tween s;
};

// Calls for attention, from the moment it is switched on.
class BreatheAnim : public RepeatedJump {
public:
    bool FIELD(startToPlay);

    void Play() { ResetPassTime(); }
    void Stop() { stopJumping(); }

private:
    bool& isSwitchedOn() override { return startToPlay; }
    float quietTime() const override { return 0; }
};

// Draws the eye to a button once the screen has been left alone for a while.
class BottomButtonAnim : public RepeatedJump {
public:
    bool FIELD(canJump, true);

    void PlayAnimator() { ResetPassTime(); }
    void StopAnimator() { stopJumping(); }

    void update() override;

private:
    bool& isSwitchedOn() override { return canJump; }
    float quietTime() const override { return 3; }
};
