#pragma once

#include "config/RewardData.h"
#include "economy/store/screens/StoreItemBase.h"
#include "platform/animation/Tween.h"

class Button;

// A row of the store's energy tab. Each of its sub-views is a `StoreEnergyBuyItem`.
class StoreItemEnergy : public StoreItemBase {
public:
    void refresh() override;
};

// One entry of that tab: energy or a board item, for gems, gold or an ad.
class StoreEnergyBuyItem : public Component {
public:
    void UpdateItem(const cfbt_storesEnergy& config);

private:
    void RefreshView();
    void StartCdTime();
    void OnBuyClick();

    Ref<Image> FIELD(_goodsImage);
    Ref<Text> FIELD(_goodsNameLabel);
    Ref<Text> FIELD(_goodsNumLabel);
    // Opens a product's merge chain, and shows only for a product.
    Ref<Button> FIELD(_goodsInfoBtn);
    Ref<Button> FIELD(_buyBtn);
    Ref<Node> FIELD(_adImage);
    Ref<Node> FIELD(_gemsImage);
    Ref<Node> FIELD(_goldIcon);
    Ref<Text> FIELD(_buyPriceLabel);
    Ref<Text> FIELD(_cdTimeLabel);

    const cfbt_storesEnergy* _config = nullptr;
    // Nothing when none of the row's rewards suits the board.
    std::optional<RewardData> goods;
    int _goodsPrice = 0;
    bool isCDing = false;
    Tween countdown;
};
