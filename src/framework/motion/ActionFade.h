#pragma once

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

// Fades its node in or out. Every fade starts from the opposite of its target.
class ActionFade : public Component {
public:
    float FIELD(showTime, 2);
    float FIELD(hideTime, 1);
    // Fades in when it starts.
    bool FIELD(autoShow);

    void fadeShow(Callback<> endCall = {}) { fade(showTime, 1, std::move(endCall)); }
    void fadeHide(Callback<> endCall = {}, bool destroy = false) { fade(hideTime, 0, std::move(endCall), destroy); }
    // Stepped by the component, so it rests while the node is hidden.
    void fade(float allChangeTime, float toAlpha, Callback<> endCall = {}, bool isNeedDestroy = false);
    // Run as a tween.
    void fade2(float time, float toAlpha, Callback<> endCall = {}, bool destroy = false);

    void start() override;
    void update() override;
    void onDestroy() override { tw.kill(); }

private:
    struct SteppedFade {
        float toAlpha;
        float secondsLeft;
        Callback<> onEnd;
    };

    Ref<Node> faded() const;
    Callback<> ending(Callback<> endCall, bool destroy);

    // What fades, when it is not the component's own node.
    OptionalRef<Node> FIELD(cg);
    std::optional<SteppedFade> stepped;
    Tween tw;
};
