#pragma once

#include "economy/store/screens/StoreItemBase.h"
#include "platform/animation/Tween.h"
#include "platform/render/Sprite.h"

class Button;
class ProductChooseBox;
struct RewardData;
struct cfbt_reward;

// A gift pack with its rewards and, for an offer that ends, a countdown.
class StoreItemGift : public StoreItemBase {
public:
    void refresh() override;
    void showAhead(PicturesOutOfSight& pictures, const StoreModel& shown) const override;
    void onDisable() override { tw.kill(); }

protected:
    Ref<Button> buyButton() const;

    // Both are null while the entry has nothing to show.
    const cfbt_stores* storeCfg = nullptr;
    const cfbt_reward* rewardCfg = nullptr;

private:
    // The rewards that the entry's cells show.
    static std::vector<RewardData> rewardsOf(const cfbt_stores& row, const cfbt_reward& reward);
    static SpritePtr iconOf(const cfbt_stores& row);
    static SpritePtr backgroundOf(const cfbt_stores& row);
    void showRewards();
    void showArt(const Node& item);
    void CDTimer();
    void onTimeUp();
    void buyClick();

    Ref<Node> FIELD(timeObj);
    Ref<Text> FIELD(timeTxt);
    // The title, and its outline for a row that names no colour.
    Ref<Text> FIELD(nameOutline);
    Color FIELD(plainOutline);
    Ref<Image> FIELD(bg);
    Ref<Node> FIELD(itemContent);
    // The pattern of a reward cell.
    Ref<Node> FIELD(rewardCell);

    std::vector<Ref<Node>> rewardCells;
    Tween tw;
};

// A pack in which the player picks some of the products. It can be bought a few times a day.
class StoreItemGiftChoose : public StoreItemGift {
public:
    void refresh() override;
    void onCreate() override;

private:
    void selfRefresh();
    void buyFinish(bool succ, const cfbt_stores* cfg);

    // The first marks the second as a countdown to tomorrow; else that shows the purchases left.
    Ref<Node> FIELD(nextTimeObj);
    Ref<Text> FIELD(nextTimeTxt);
    Ref<Button> FIELD(infoBtn);
    Ref<ProductChooseBox> FIELD(box);

    Tween twChoose;
};
