#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "chance/collect/CollectLotteryManager.h"
#include "config/rows/Prizes.h"
#include "platform/core/Routine.h"
#include "shell/ui/BasePop.h"

class Button;
class Image;
class Text;
enum class MyItemType : int;

// One cell of the lottery board: a closed box, or an open one with its prize greyed.
class UICollectLotteryItem : public Component {
public:
    void CreateItem(const CollectLotteryInfo& info) { RefreshItem(info); }
    void RefreshItem(const CollectLotteryInfo& info);
    // A cell's prize on the image, greyed once its cell is open.
    static void showPrize(const Ref<Image>& image, const CollectLotteryInfo& info);
    const CollectLotteryInfo& Info() const { return _info; }

private:
    Ref<Node> FIELD(_box);
    Ref<Node> FIELD(_openBox);
    Ref<Image> FIELD(_rewardIcon);

    CollectLotteryInfo _info;
};

// The collect lottery: a board of hidden prizes. A draw runs a cursor round the closed cells two or three times and
// stops on the one that it opens.
class CollectLotteryPanel : public BasePop {
public:
    // The header's picture, the tokens' icon and the open cells' prizes of the period, and the pictures of the
    // template, held ready on the atlas's pages at the sizes that the panel draws them for as long as what is returned
    // is kept: the list of events holds them while it shows the lottery running.
    static std::vector<std::shared_ptr<const void>> holdPictures();

    void close() override;
    void onDestroy() override;

    bool isLotterying() const { return _isLotterying; }

private:
    void setup() override;
    void Init();
    void UnInit();
    void RefreshRefreshButtonStatus();
    void CreateCollectLotteryList();
    void RefreshCurrentItemNumLabel();
    void RefreshButtonStatus();
    void ShowGlobalResetEffect();
    void CheckRefreshActivity();
    void RefreshItemList();
    void ForceRefresh();
    // False, before anything is paid, when no closed cell is left to draw.
    bool CanDraw();
    void StartLottery();
    Routine IELotteryAnim(int HitIndex);
    void GrantReward();
    void onEffectOver();
    float stepWait(int step, int steps) const;
    Ref<UICollectLotteryItem> viewOf(int key);
    static std::vector<float> defaultCurve() { return {0.f, 0.7f, 1.f, 1.f, 0.6f, 0.f}; }

    void OnFreeClick();
    void OnConsumeItemClick();
    void OnGemClick();
    void OnVideoClick();
    void OnRefreshClick();
    void OnRefreshFreeClick();
    void OnDetailsClick();
    void OnCloseClick();

    Ref<Button> FIELD(_closeBtn);
    Ref<Text> FIELD(_currentItemDesLabel);
    Ref<Text> FIELD(_currentItemNumLabel);
    Ref<Image> FIELD(_consumeItemImage);
    Ref<Image> FIELD(_activityBg);
    Ref<Button> FIELD(_videoAdBtn);
    Ref<Button> FIELD(_gemBtn);
    Ref<Button> FIELD(_freeBtn);
    Ref<Text> FIELD(_gemConsumeLabel);
    Ref<Button> FIELD(_consumeItemBtn);
    Ref<Button> FIELD(_refreshBtn);
    Ref<Text> FIELD(_refreshConsumeLabel);
    Ref<Button> FIELD(_refreshFreeBtn);
    Ref<Image> FIELD(_ItemBtnImage);
    Ref<Text> FIELD(_ItemBtnNumLabel);
    Ref<Node> FIELD(_lotterySelectCover);
    Ref<Node> FIELD(_resetEffect);
    Ref<Node> FIELD(_lotteryItem);
    Ref<Node> FIELD(_lotteryItemParent);
    // The cursor's pace over a draw, from 0 (its slowest step) to 1 (its fastest), sampled evenly.
    std::vector<float> FIELD(_animCurve, defaultCurve());
    Ref<Button> FIELD(_detailsBtn);
    float FIELD(stepWaitMinTime, 0.03f);
    float FIELD(stepWaitMaxTime, 0.2f);
    float FIELD(_showEffectTime, 0.6f);

    OrderedMap<int, Ref<UICollectLotteryItem>> _items;
    bool _isLotterying = false;
    MyItemType _itemType{};
    int _topHand = 0;
    bool _isRefreshCD = false;
    std::vector<Ref<UICollectLotteryItem>> _canRandomList;
    // The running draw, whose prize was booked as it began.
    LotteryDraw _draw;
};
