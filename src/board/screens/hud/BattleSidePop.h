#pragma once

#include "platform/animation/Tween.h"
#include "platform/core/Enum.h"
#include "shell/ui/BaseLayer.h"

NAMED_ENUM(BattleSidePopType, StarRank, CollectRank, CollectFinish, CreatorGet);

// A notice that slides onto the board from the top or the left, stays a moment and goes.
class BattleSidePop : public BaseLayerPlugin {
public:
    // From the template "Battle/BattleSidePop<type>". The caller fills its panel.
    static Ref<BattleSidePop> show(BattleSidePopType type, const Ref<Node>& parent);

    // For one that comes from the left: the height at which it does.
    void setPanelY(float y);
    void onCreate() override;

    Ref<Node> FIELD(panel);

private:
    void moveOut();
    Tween slideTo(float value, float seconds) const;

    bool FIELD(isDirUp);
    float FIELD(moveShowTime, 0.5f);
    float FIELD(moveHideTime, 0.3f);
    float FIELD(stopTime, 1);

    float startPosValue = 0;
};
