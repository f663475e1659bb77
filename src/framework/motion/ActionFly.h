#pragma once

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

// Flies its node to a point of the world, shrinking it on the way.
class ActionFly : public Component {
public:
    float FIELD(time, 1);

    void fly(Vec2 tarPos, Callback<> endCall = {});

private:
    Tween tw;
    Tween twScale;
};
