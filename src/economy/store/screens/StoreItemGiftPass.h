#pragma once

#include "economy/store/screens/StoreItemBase.h"
#include "platform/animation/Tween.h"

class Button;

// What the gold pass's entry and its banner both show.
class GoldPassOffer : public Component {
public:
    // `logTag` tells the purchase dialog where it was opened from.
    void show(const cfbt_stores& cfg, const std::string& logTag, Callback<> onPeriodEnd);

private:
    Ref<Text> FIELD(nameTxt);
    OptionalRef<Text> FIELD(priceTxt);
    Ref<Text> FIELD(timeTxt);
    Ref<Button> FIELD(buyBtn);
    std::vector<Ref<Node>> FIELD(rewardsPa);

    Tween tw;
};

// The gold pass among the store's entries. Its node has a `GoldPassOffer`.
class StoreItemGiftPass : public StoreItemBase {
public:
    void refresh() override;
};

// The gold pass as a banner, which hides itself while the pass is not on sale. Its node has a `GoldPassOffer`.
class StoreGiftPassBanner : public Component {
public:
    void start() override;

private:
    void refresh();
};
