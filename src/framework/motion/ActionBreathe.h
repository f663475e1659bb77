#pragma once

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

// Pulses its node in one of three patterns. A count of -1 is endless, and any but 1 begins after a second.
class ActionBreathe : public Component {
public:
    // Plays pattern `tp` on the node.
    static void add(const Ref<Node>& trans, int tp, int count);
    // Stops it and restores its size.
    static void remove(const Ref<Node>& trans);

    // A slow swell that bounces back.
    void Breathe1(int count);
    // An even throb.
    void Breathe2(int count);
    // A quick flinch.
    void Breathe3(int count);
    void stop() { seq.kill(); }

    void start() override;
    void onDestroy() override { stop(); }

private:
    void play(const Tween& pattern, int count);

    bool FIELD(isStartPlay);
    Tween seq;
};
