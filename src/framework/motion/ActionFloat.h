#pragma once

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

// Bobs its node up and down for ever.
class ActionFloat : public Component {
public:
    float FIELD(time, 2);
    float FIELD(height, 25);

    // Between where it is and `height` above that.
    void actFloatAbs();
    // Between where it is and a local y of `height`, after varying `time` and the sign of `height` at random.
    void actFloat();
    void stop() { tw.kill(); }

    void start() override;
    void onDestroy() override { stop(); }

private:
    void bobTo(float y);

    bool FIELD(isPlay);
    Tween tw;
};
