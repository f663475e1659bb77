#pragma once

#include <vector>

#include "config/RewardData.h"
#include "platform/animation/Tween.h"
#include "shell/ui/BasePop.h"

class Button;
class Text;
struct cf_creatorGift;
struct cfbt_reward;
struct cfbt_stores;

// The offer of the generator gift: its rewards with one of the generator, its price and its countdown.
class CreatorGiftPanel : public BasePop {
public:
    // A copy waits in the queue or is shown.
    static bool isQueuedOrShown();

protected:
    bool canPop() override;
    void setup() override;
    void onDestroy() override;

private:
    void buyClick();
    void buyFinish(bool succ, const cfbt_stores* row);

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(buyBtn);
    Ref<Text> FIELD(titleTxt);
    Ref<Text> FIELD(descTxt);
    Ref<Text> FIELD(priceTxt);
    Ref<Text> FIELD(timeTxt);
    Ref<Node> FIELD(itemContent);

    const cf_creatorGift* cfg = nullptr;
    const cfbt_stores* cfgStore = nullptr;
    const cfbt_reward* cfgReward = nullptr;
    std::vector<RewardData> rewardDatas;
    std::vector<Ref<Node>> cells;
    Tween tw;
};

// The generator gift at the side of the main board, with its countdown.
class CreatorGIftButton : public Component {
public:
    void start() override;
    void onDestroy() override;
    void refresh();

private:
    void click();
    void onTimeEnd();

    Ref<Text> FIELD(timeTxt);
    Tween tw;
};
