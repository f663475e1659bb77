#pragma once

#include <vector>

#include "offers/gifts/screens/GiftPopBase.h"
#include "platform/animation/Tween.h"

class Button;
class MyButton;
class ProductChooseBox;
class Text;
struct RewardData;

// One store entry of a gift: its name, rewards, price, discount and, for an offer that ends, a countdown.
class GiftPop : public GiftPopBase {
protected:
    void setup() override;
    void onDestroy() override;
    virtual void buyClick();
    virtual void setItems();

    void refresh();
    void setPrice();
    void SetDiscount();
    void CDTimer();
    void onTimeEnd();
    void buyFinishCheck(bool succ, const cfbt_stores* row);

    Ref<Node> FIELD(itemContent);
    Ref<Button> FIELD(closeBtn);
    Ref<Button> FIELD(buyBtn);
    Ref<Text> FIELD(titleTxt);
    Ref<Node> FIELD(objTimer);
    Ref<Text> FIELD(textTimer);
    Ref<Text> FIELD(textPrice);
    OptionalRef<Text> FIELD(textOldPrice);
    OptionalRef<Text> FIELD(textDiscount);

    Tween tw;
    bool isBuy = false;
    std::vector<Ref<Node>> cells;
};

// A gift whose products the player picks in a choose box, which takes the entry itself.
class GiftPopChoose : public GiftPop {
protected:
    void buyClick() override {}
    void setItems() override;

    Ref<ProductChooseBox> FIELD(box);
};

// Up to three self-choose packs; the first take closes it.
class GiftPopOneOutOfThree : public GiftPopBase {
public:
    void show(const cf_gift& cfg, std::shared_ptr<GiftData> data, int productIdEx) override;
    void SetName(const std::string& languageName);

protected:
    void setup() override;
    void onDestroy() override;

private:
    void afterTake();

    Ref<MyButton> FIELD(_closeButton);
    OptionalRef<Text> FIELD(_textName);
    std::vector<Ref<ProductChooseBox>> FIELD(_productChooseBoxs);
    bool _isBuy = false;
    bool _isSetName = false;
};

// Three entries with a button each; it closes once all are taken.
class GiftPopThreeAndOne : public GiftPopBase {
public:
    void show(const cf_gift& cfg, std::shared_ptr<GiftData> data, int productIdEx) override;

protected:
    void setup() override;
    void onDestroy() override;

private:
    void refresh();
    void buyFinishCheck(bool succ, const cfbt_stores* row);
    void onClose();
    void itemClick(const Ref<MyButton>& itemButton, const cfbt_stores& row);

    Ref<Button> FIELD(closeBtn);
    OptionalRef<Text> FIELD(titleTxt);
    OptionalRef<Text> FIELD(textTimer);
    std::vector<Ref<Node>> FIELD(itemTransforms);

    // One for each id of the row, null where the entry or its rewards are missing.
    std::vector<const cfbt_stores*> cfgStores;
    Ref<MyButton> button;
    int curStoreId = 0;
    bool hasBuy = false;
};
