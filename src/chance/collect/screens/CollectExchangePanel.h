#pragma once

#include "config/rows/Prizes.h"
#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;
class UICollectExchangeItem;
enum class MyItemType : int;

// The collect exchange: a list of prizes, each bought once with the period's tokens.
class CollectExchangePanel : public BasePop {
public:
    // The tokens' icon and the prizes' of the period, and the pictures of the template, held ready on the atlas's pages
    // at the sizes that the panel draws them for as long as what is returned is kept: the list of events holds them
    // while it shows the exchange.
    static std::vector<std::shared_ptr<const void>> holdPictures();
    void RefreshItemList();
    void onDestroy() override;

private:
    void setup() override;
    void Init();
    void UnInit();
    void RefreshRefreshButtonStatus();
    void CreateCollectExchangeList();
    void RefreshCurrentItemNumLabel();
    Ref<Node> GetCanExchangeItem() const;
    void ShowGlobalResetEffect();
    void CheckRefreshActivity();
    void OnItemClick(const CollectExchangeInfo& info);
    void GrantReward(const CollectExchangeInfo& info);
    void OnRefreshClick();
    void OnRefreshFreeClick();
    void ForceRefresh();
    void OnDetailsClick();
    void OnCloseClick();
    void onEffectOver();

    Ref<Button> FIELD(_closeBtn);
    Ref<Text> FIELD(_currentItemDesLabel);
    Ref<Text> FIELD(_currentItemNumLabel);
    Ref<Image> FIELD(_consumeItemImage);
    Ref<Image> FIELD(_activityBg);
    Ref<Button> FIELD(_refreshBtn);
    Ref<Text> FIELD(_refreshConsumeLabel);
    Ref<Button> FIELD(_refreshFreeBtn);
    Ref<Node> FIELD(_resetEffect);
    Ref<Node> FIELD(_exchangeItem);
    Ref<Node> FIELD(_exchangeItemParent);
    Ref<Button> FIELD(_detailsBtn);
    float FIELD(_showEffectTime, 0.6f);

    OrderedMap<int, Ref<UICollectExchangeItem>> _items;
    MyItemType _itemType{};
    int _topHand = 0;
    bool _isRefreshCD = false;
};

// Asks before the tokens are spent on a row.
class CollectExchangeConfirmPop : public BasePop {
public:
    void ShowPop(const CollectExchangeInfo& info, MyItemType itemType, Callback<> confirmAction);
    void onDestroy() override;

private:
    void setup() override;
    void OnCancelClick();
    void OnConfirmClick();

    Ref<Button> FIELD(_cancelBtn);
    Ref<Button> FIELD(_confirmBtn);
    Ref<Image> FIELD(_rewardImage);
    Ref<Text> FIELD(_rewardNumLabel);
    Ref<Image> FIELD(_itemTypeImage);
    Ref<Text> FIELD(_itemTypeNumLabel);

    Callback<> _confirmAction;
};
