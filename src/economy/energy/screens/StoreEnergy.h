#pragma once

#include "enums/MyItemType.h"
#include "shell/ui/BasePop.h"

class Button;
class Image;
class StoreItemDirectEnergy;
class Text;
struct cfbt_stores;
struct cfbt_storesEnergy;

// The dialog that sells a board's energy for gems or for an ad.
class StoreEnergy : public BasePop {
public:
    void show(MyItemType kind) { selfType = kind; }

    void close() override;
    void update() override;

    // Once set, closing the dialog does not lead to the energy gift.
    bool hasBuy = false;

private:
    void setup() override;
    void refresh();
    void InitDirectEnergyGift();
    void BuyDirectEnergyGift(const cfbt_stores& config);
    void buyClick();
    void adClick();

    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(buyBtn);
    Ref<Button> FIELD(adBtn);
    // The cards that hold those two buttons.
    Ref<Node> FIELD(buyCard);
    Ref<Node> FIELD(adCard);
    Ref<Text> FIELD(priceTxt);
    Ref<Text> FIELD(buyAmountTxt);
    Ref<Text> FIELD(adAmountTxt);
    Ref<Text> FIELD(adsLeftTxt);
    // Where bought energy takes off.
    Ref<Node> FIELD(imagePos);
    Ref<Node> FIELD(mainIconEnergy);
    Ref<Node> FIELD(mainIconEnergyExtra);
    std::vector<Ref<Image>> FIELD(icons);
    std::vector<Ref<StoreItemDirectEnergy>> FIELD(items);
    Ref<Node> FIELD(directEnergyGiftRoot);

    MyItemType selfType = MyItemType::Energy;
    // The gift row whose entries the direct-energy offers are, or 0.
    int directGiftId = 0;
    const cfbt_storesEnergy* GemsEnergyConfig = nullptr;
    int price = 0;
    int64_t priceDay = 0;
};
