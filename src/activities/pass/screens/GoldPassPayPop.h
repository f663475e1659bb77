#pragma once

#include <string>

#include "shell/ui/BasePop.h"

class Button;
class Text;
struct cfbt_stores;

// Sells the gold pass: its price and what buying it gives until the pass ends.
class GoldPassPayPop : public BasePop {
public:
    // Where it was opened from, for analytics: "Activity", "Banner" or "Shop".
    std::string logTag = "Activity";
    // After a take that succeeded.
    Callback<> buySuccCall;

    void BuySuccess();
    void onDestroy() override;

private:
    void setup() override;
    void setReward();
    void onBuyClick();
    void buyFinishCheck(bool success, const cfbt_stores* row);

    Ref<Button> FIELD(buyButton);
    Ref<Button> FIELD(closeButton);
    Ref<Text> FIELD(price);
    Ref<Node> FIELD(rewardbg);
    Ref<Node> FIELD(posObj);
    Ref<Node> FIELD(rewardPa);
    Ref<Node> FIELD(rewardCell);
};
