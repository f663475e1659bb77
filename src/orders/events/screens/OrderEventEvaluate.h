#pragma once

#include "config/RewardData.h"
#include "shell/ui/BasePop.h"

class Image;
class Text;

// Shows the stars of the event day that has ended, and their reward.
class OrderEventEvaluate : public BasePop {
public:
    // Grants the reward at once, so that quitting cannot lose it; closing only flies its icons.
    void show(int eventId);
    void close() override;

private:
    void setup() override {}
    Routine showStars(int count);

    Ref<Text> FIELD(nameTxt);
    std::vector<Ref<Node>> FIELD(stars);
    Ref<Node> FIELD(rewardObj);
    Ref<Image> FIELD(rewardIcon);
    Ref<Text> FIELD(rewardNum);
    float FIELD(starInterval, 0.15f);

    std::vector<RewardData> rewards;
};
