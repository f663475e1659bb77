#pragma once

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

// Gives its node a short stretch and squash.
class AT_ActionShake : public Component {
public:
    float FIELD(scaleOffset, 0.05f);

    void shakeXYZ(Callback<> endCall) { play(false, std::move(endCall)); }
    // Only the height.
    void shake(Callback<> endCall = {}) { play(true, std::move(endCall)); }
    void shakeXYZEditor() { shakeXYZ({}); }

    void onDestroy() override { seq.kill(); }

private:
    void play(bool heightOnly, Callback<> endCall);

    Callback<> HANDLER(shakeXYZEditor);
    Tween seq;
};
