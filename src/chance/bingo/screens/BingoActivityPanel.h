#pragma once

#include <vector>

#include "config/RewardData.h"
#include "shell/ui/BasePop.h"

class Animator;
class Button;
class Image;
class Text;

// One box of the bingo card: closed, with its button, or open, with the first reward that it gave.
class UIBingoItem : public Component {
public:
    void UpdateItem(int order);
    void RefreshItem();
    void ShowOpenEffect();
    void onDestroy() override;

    int Order() const { return _order; }
    const Ref<Button>& Box() const { return _boxBtn; }

private:
    void hideOpenEffect();

    Ref<Image> FIELD(_box);
    Ref<Button> FIELD(_boxBtn);
    Ref<Image> FIELD(_openBox);
    Ref<Image> FIELD(_reward_icon);
    Ref<Node> FIELD(_openEffect);
    float FIELD(openEffectSeconds, 2.0f);

    int _order = 0;
    Callback<> _tick;
};

// Offers an ad or gems for a box when the tokens run short. It sits below the pressed box, inside the screen.
class UIBingoButtonPop : public Component {
public:
    void Show(Vec2 clickWorldPos, Callback<> onBoxBuy);
    void ShowButton();

private:
    void OnGemClick();
    void OnVideoAdClick();

    Ref<Button> FIELD(_gemBtn);
    Ref<Text> FIELD(_gemConsumeLabel);
    Ref<Button> FIELD(_videoAdBtn);
    float FIELD(intervalX, 20);
    float FIELD(offsetY, -130);

    Callback<> _onBoxBuyEvent;
};

// The bingo card: 25 boxes, the tokens owned and the price of a box, and the refresh and help buttons.
class BingoActivityPanel : public BasePop {
public:
    // The tokens' icon, the price's sign of the period and the closed boxes, and the pictures of the template, held
    // ready on the atlas's pages at the sizes that the panel draws them for as long as what is returned is kept: the
    // list of events holds them while it shows the bingo.
    static std::vector<std::shared_ptr<const void>> holdPictures();
    // The card was completed and emptied: the reset plays and the boxes show closed again.
    void ResetBingoPanel();
    void ShowBoxReward(std::vector<RewardData> rewards);
    void onDestroy() override;

    int selectedOrder() const { return _selectOrder; }

private:
    void setup() override;
    void CreateBingoItemList();
    void RefreshRefreshButtonStatus();
    void RefreshConsumeItemNumLabel();
    bool IsFreeOrConsume();
    Ref<Node> GetFirstItem() const;
    void RefreshBingoItemList();
    void ShowBingoOpenEffect(int order);
    void ShowGlobalResetEffect();
    void onEffectOver();
    void OnItemClick();
    void OnBingoBoxOpen();
    void OnRefreshClick();
    void OnRefreshFreeClick();
    void ForceRefresh();
    void OnDetailsClick();
    void OnCloseClick();

    Ref<Button> FIELD(_closeBtn);
    Ref<Text> FIELD(_consumeItemLabel);
    Ref<Text> FIELD(_currentItemDesLabel);
    Ref<Node> FIELD(_bingoItem);
    Ref<Node> FIELD(_itemParent);
    Ref<Node> FIELD(_bingoRefreshEffect);
    Ref<Image> FIELD(_consumeItemImage);
    Ref<Image> FIELD(_activityBg);
    Ref<UIBingoButtonPop> FIELD(_buttonPop);
    Ref<Animator> FIELD(_selectEffect);
    Ref<Button> FIELD(_refreshBtn);
    Ref<Text> FIELD(_refreshConsumeLabel);
    Ref<Button> FIELD(_refreshFreeBtn);
    Ref<Image> FIELD(_consumeItemImage2);
    Ref<Text> FIELD(_openNeedValueLabel);
    Ref<Image> FIELD(_consumeTipsImage);
    Ref<Button> FIELD(_detailsBtn);
    float FIELD(_showEffectTime, 0.6f);

    std::vector<Ref<UIBingoItem>> _items;
    bool _isRefreshCD = false;
    int _selectOrder = -1;
    int _topHand = 0;
};
