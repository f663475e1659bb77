#pragma once

#include <vector>

#include "config/RewardData.h"
#include "offers/gifts/screens/GiftPopBase.h"

class Button;
class Image;
class MyButton;
class Text;
struct cf_giftBranchReward;

// A strip of reward cells, each with its icon, count and a "+" to the next.
class GiftBranchRewardItems : public Component {
public:
    void onCreate() override;
    void ShowRewardItems(int rewardId);
    void ShowRewardItems(const std::vector<int>& rewardIds);

private:
    void show();

    Ref<Node> FIELD(_rewardItemCell);
    Ref<Node> FIELD(_rewardItemParent);
    std::vector<RewardData> _rewards;
    std::vector<Ref<Node>> cells;
};

// One task of the branch gift, with its progress and its reward.
class GiftBranchItem : public Component {
public:
    void onCreate() override;
    void Init(const cf_giftBranchReward& task);
    void UpdateState();

private:
    void receive();

    Ref<Image> FIELD(_imageIcon);
    Ref<Text> FIELD(_textDesc);
    Ref<Button> FIELD(_buttonReceive);
    Ref<Button> FIELD(_buttonCantReceived);
    Ref<Node> FIELD(_imageReceived);
    Ref<GiftBranchRewardItems> FIELD(_rewardItems);
    const cf_giftBranchReward* _giftBranchRewardConfig = nullptr;
};

// The branch gift: its price, the energy of all its tasks and the list of them.
class GiftBranchPop : public GiftPopBase {
public:
    void show(const cf_gift& cfg, std::shared_ptr<GiftData> data, int productIdEx) override;

protected:
    void setup() override;
    void onDestroy() override;

private:
    void SetTotalRewardEnergy();
    void UpdateBuyState();
    void SetPrice();
    void UpdateItems();
    void buyClick();
    void buyFinish(bool succ, const cfbt_stores* row);

    Ref<Button> FIELD(_buttonClose);
    Ref<Button> FIELD(_buttonBuy);
    Ref<Text> FIELD(_textPrice);
    Ref<Node> FIELD(_itemPrarent);
    Ref<Node> FIELD(_itemCell);
    Ref<Node> FIELD(_imageBought);
    Ref<Text> FIELD(_textTotalRewardEnergy);
    OptionalRef<Text> FIELD(_textDiscount);
    Ref<Text> FIELD(_textName);
    int _totalRewardEnergy = 0;
    std::vector<const cf_giftBranchReward*> _giftBranchRewardConfigs;
    std::vector<Ref<Node>> cells;
};

// The branch gift on the board chooser: its offer until taken, then the next task to do or collect.
class GiftBranchBanner : public Component {
public:
    void start() override;
    void onDestroy() override;
    void UpdateButtonState();

private:
    void receiveClick();
    void activateClick();
    void goClick();
    void buyFinish(bool succ, const cfbt_stores* row);

    Ref<MyButton> FIELD(_buttonReceive);
    Ref<MyButton> FIELD(_buttonActivate);
    Ref<MyButton> FIELD(_buttonGo);
    Ref<Image> FIELD(_imageIcon);
    Ref<Text> FIELD(_textDesc);
    Ref<GiftBranchRewardItems> FIELD(_rewardItems);
    OptionalRef<Text> FIELD(_textPrice);
    const cf_gift* _giftConfig = nullptr;
    const cf_giftBranchReward* _giftBranchRewardConfig = nullptr;
};
