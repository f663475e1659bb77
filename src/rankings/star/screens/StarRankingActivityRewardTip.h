/*
 * Declares a dialog that can be handed its prize row before or after its own setup.
 */
#pragma once

#include "shell/ui/BasePop.h"

class Button;
class StarRankingActivityGift;
class Text;
struct cf_starRankingReward;

// What a place of the order race wins.
class StarRankingActivityRewardTip : public BasePop {
public:
    void show(const cf_starRankingReward& cfg);

private:
    void setup() override;
    void fill();

    Ref<Button> FIELD(closeBtn);
    Ref<StarRankingActivityGift> FIELD(gift);
    Ref<Text> FIELD(titleTxt);
    Ref<Text> FIELD(descTxt);
    Ref<Node> FIELD(rewardContent);
    // Borrowed, not owned: the row must outlive the dialog. Null until `show`.
    const cf_starRankingReward* shown = nullptr;
    bool isSetUp = false;
};
