#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/RewardData.h"
#include "enums/WishingPopTab.h"
#include "platform/animation/Tween.h"
#include "shell/ui/BasePop.h"

class Button;
class Image;
class MyButton;
class Text;
enum class MyItemType : int;

// One tab of the wishing window.
class UIWishingTabItem : public Component {
public:
    void Init(WishingPopTab tabType);
    static std::string GetTabNameLang(WishingPopTab tabType);
    void IsShowSelect(WishingPopTab currentSelectTab);
    Ref<MyButton> Button() const { return _btn; }

private:
    WishingPopTab _tabType = WishingPopTab::WishingPool;
    Ref<Text> FIELD(_nameLabel);
    Ref<Text> FIELD(_nameLabel2);
    Ref<Node> FIELD(_selectGo);
    Ref<MyButton> _btn;
};

// The mark of one level of the pool. The mark of the current level is in the template's state "current".
class UIWishLevelItem : public Component {
public:
    void Init(int wishLevel, const std::vector<std::string>& _levelSpriteList);
    void UpdateView();

private:
    Ref<Node> FIELD(lockBg);
    Ref<Node> FIELD(lockImage);
    Ref<Image> FIELD(_levelImage);
    Ref<Node> FIELD(_currentPoint);

    int _wishLevel = 0;
};

// A bubble of the pool: a reward of the fixed pool, or a slot of the chosen one.
class UIWishRewardBubbleItem : public Component {
public:
    void UpdateItem(const std::optional<RewardData>& data, bool isChoose);
    void OnChooseClick();
    Ref<Button> ChooseButton() const { return _chooseButton; }
    // An empty slot of the chosen pool.
    bool IsChoose() const { return _isChoose && !_data; }

private:
    Ref<Node> FIELD(productCell);
    Ref<Button> FIELD(_chooseButton);

    std::optional<RewardData> _data;
    bool _isChoose = false;
};

// The wishing window: the pool, and the wishing pass. Open it with `addPop`, then `CreateTabList` and
// `SetSelectTab` (or `OpenWishingPanel`, `OpenWishingPass`).
class WishingPop : public BasePop {
public:
    // The open window, if any.
    static Ref<WishingPop> Ins();

    void CreateTabList();
    void SetSelectTab(WishingPopTab selectTab);
    Ref<Node> GetTabButtonClick(WishingPopTab tabType) const;
    void OpenWishingPanel();
    void OpenWishingPass();

    void onDestroy() override;

    // While a period runs, the window's own pictures are held ready on the atlas's pages: a job done ahead.
    static void readyAhead();
    const std::vector<Ref<UIWishRewardBubbleItem>>& fixedBubbles() const { return _fixedBubbleList; }
    const std::vector<Ref<UIWishRewardBubbleItem>>& chosenBubbles() const { return _chooseBubbleList; }

private:
    void setup() override;
    void _RefreshView();
    void _RefreshWishValue();
    void CheckWishButtonGuide();
    void _RefreshWishingButtonStatus();
    void _RefreshLevelItem();
    void _RefreshExchangeBar();
    void _RefreshRewardBubbleList();
    void CheckChooseButtonGuide();
    void onChangeItem(MyItemType _tp, int all, int changed, const std::string& tag);
    void onTabClick(WishingPopTab type);
    void onCoinDesClick();
    void onValueDesClick();
    void onCountDownEnd();
    void OnWishingClick();
    void OnDetailsClick();
    void OnWishGiftClick();
    void OnExchangeClick();
    void OnAdExchangeClick();
    void refreshView() { _RefreshView(); }

    Ref<Button> FIELD(_closeBtn);
    Ref<Node> FIELD(_tabItem);
    Ref<Node> FIELD(_tabParent);
    Ref<Node> FIELD(_wishingContent);
    Ref<Node> FIELD(_passPop);
    Ref<Image> FIELD(_wishLevelPoolBg);
    Ref<Button> FIELD(_detailsBtn);
    Ref<Button> FIELD(_wishGiftBtn);
    Ref<Button> FIELD(_wishButton);
    Ref<Image> FIELD(_wishNeedImage);
    Ref<Text> FIELD(_wishButtonDesLabel);
    Ref<Image> FIELD(_wishValueProgress);
    OptionalRef<Text> FIELD(_wishValueProgressLabel);
    std::vector<std::string> FIELD(_wishLevelSpriteList);
    std::vector<Ref<UIWishLevelItem>> FIELD(_wishLevelItemList);
    std::vector<Ref<UIWishRewardBubbleItem>> FIELD(_fixedBubbleList);
    std::vector<Ref<UIWishRewardBubbleItem>> FIELD(_chooseBubbleList);
    Ref<Text> FIELD(_countDownLabel);
    Ref<Node> FIELD(_wishCoinExchangeGo);
    Ref<Text> FIELD(_exchangeGetWishCoinLabel);
    Ref<Button> FIELD(_exchangeButton);
    Ref<Button> FIELD(_adExchangeButton);
    Ref<Text> FIELD(_exchangeConsumeLabel);
    Ref<MyButton> FIELD(_wishCoinTrans);
    Ref<MyButton> FIELD(_wishValueTrans);
    Ref<Node> FIELD(_wishingFullAnim);
    // Where the cost text of the wish button stands beside its icon, and alone.
    float FIELD(costTextX, 25);

    std::map<WishingPopTab, Ref<UIWishingTabItem>> tabsList;
    WishingPopTab _currentOpenTab = WishingPopTab::WishingPool;
    bool hasTabs = false;
    Tween twTime;
};
