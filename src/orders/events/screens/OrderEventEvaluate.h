#pragma once

#include "config/RewardData.h"
#include "shell/ui/BasePop.h"

class Image;
class Text;

// Shows the stars of the event day that has ended, and their reward.
class OrderEventEvaluate : public BasePop {
public:
    // Shows the rating of the event that has ended. Its reward was booked as `ticket` as the event ended; closing
    // flies its icons once it is paid, only to show it.
    void show(int eventId, int ticket);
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
    int ticket = 0;
};
