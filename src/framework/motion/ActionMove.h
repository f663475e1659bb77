#pragma once

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

// The side that a node comes in from, or goes out to.
NAMED_ENUM(MOVEDIR, UP_IN, UP_OUT, DOWN_IN, DOWN_OUT, LEFT_IN, LEFT_OUT, RIGHT_IN, RIGHT_OUT, INVALID);

// Slides its node in or out each time it is shown.
class ActionMove : public Component {
public:
    // By the node's own height or width. An invalid direction gives no tween, and `endAction` never runs.
    static Tween Move(const Ref<Node>& recttrans, MOVEDIR dir, float time, Callback<> endAction = {});
    static Tween MoveByHeightWidth(const Ref<Node>& recttrans, float height, float width, MOVEDIR dir, float time,
                                   Callback<> endAction = {});

    MOVEDIR FIELD(dir, MOVEDIR::UP_IN);
    float FIELD(time, 0.2f);
    // The distance, when it is above 0.
    float FIELD(moveValue, -1);
    Callback<> inAction;

    void onEnable() override;
    void onDestroy() override { tw.kill(); }

private:
    Tween tw;
};
