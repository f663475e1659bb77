#pragma once

#include <deque>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/scene/Component.h"

// Plays a queue of value animations and reports the value on every frame, for bars that fill in steps.
class FillNumber : public Component {
public:
    struct FadeNumberModel {
        float Start = 0;
        float End = 0;
        float Duration = 0;
    };

    Signal<float> OnValueChanged;
    // After each animation, and on clearing.
    Signal<> OnFadeEnded;

    void InitFade(float start, float end, float duration);
    void InitFadeList(const std::vector<FadeNumberModel>& fadeNumbers);
    void ClearModels();

    // How far the current animation has come; 1 when there is none.
    float Ratio() const;
    void setRatio(float ratio);
    // 0 when nothing is queued.
    float Value() const;

    void update() override;

private:
    void raiseEnded();

    HandlerLink<float> FIELD(valueChanged);
    HandlerLink<> FIELD(fadeEnded);

    std::deque<FadeNumberModel> _mModels;
    float _timer = 0;
};
