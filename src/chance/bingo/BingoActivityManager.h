#pragma once

#include <vector>

#include "activities/ActivityManagerBase.h"
#include "config/RewardData.h"
#include "platform/core/OrderedMap.h"

class BingoActivityPanel;
struct cfg_bingo_periods;
enum class MyItemType : int;

// The bingo card: in each period a card of 25 closed boxes, each opened with a free opening, the period's token, an
// ad or gems, for a reward drawn from pools whose weights follow the gems spent. A full card starts over, and gems
// spent past a threshold guarantee a big reward. It never opens by itself, and gives nothing at its end.
class BingoActivityManager : public SavedPeriodActivity<BingoActivityManager> {
public:
    static constexpr int BINGO_ITEM_ROW_COUNT = 5;
    static constexpr int BINGO_ITEM_COL_COUNT = 5;
    static constexpr int BINGO_MIN_SPECIAL_BOX_COUNT = 5;
    static constexpr int BINGO_MAX_SPECIAL_BOX_COUNT = 8;

    const cfg_bingo_periods* BingoPeriodsCfg() const { return _bingoPeriodsCfg; }
    // The open card screen, if any; the screen sets and clears it.
    Ref<BingoActivityPanel> Panel;
    // For the open card screen: a box's rewards were granted, to be shown; the card was completed and emptied, and
    // its reward window has closed.
    Signal<std::vector<RewardData>> BoxRewarded;
    Signal<> CardReset;

    bool IsActivityUnlock() { return JudgeDuring(); }
    bool IsShowBingoRedPoint();
    int GetUnLockLevel() const;
    MyItemType GetBingoConsumeItem();
    int GetConsumeItemBuyNum() const;
    bool IsCanItemOpen();
    int GetGemsConsume() const;
    bool IsHasFreeCount() const;
    bool IsOpenRefresh() const;
    int FreeRefreshCount() const;
    int GetRefreshGemConsume() const;
    int GetDiamondConsumeLevel(int consumeNum) const;
    // Draws, grants and records the reward of one box.
    void GrantBingoReward(int order);
    bool IsPeriodsFinish() const;
    void CheckResetGlobalBingoData();
    // The reward window of a box has closed.
    void RefreshBingo();
    float LogRewardWeight() const;
    // Empties the card, and saves that.
    void ClearCard();

protected:
    DataCenter::IPeriodActivity& periodSave() override;
    ActivityState RefreshData() override;
    bool DuringPop(bool isForcePop, const Callback<>& endCall) override;
    bool EndingPop(bool isForcePop, const Callback<>& endCall) override;
    void SetActivityConfig(int periods) override;
    void ActivityStart(int periods) override;
    bool JudgeDuring() override;
    int JudgeStartActivity(int& durDays) override;

private:
    void InitToDayDBData();
    void RefreshTime(const cfg_bingo_periods& nowCfg);
    bool IsHitBigReward();
    std::vector<RewardData> CheckHitBigReward() const;
    std::vector<RewardData> RandomNormalReward(int& rewardLevel) const;
    int RandomRewardLevel() const;
    // The weight of every reward level at the gem-spend level; empty when that level has no table.
    OrderedMap<int, float> levelWeights(int spendLevel) const;

    const cfg_bingo_periods* _bingoPeriodsCfg = nullptr;
    OrderedMap<int, float> _basicWeightDict;
    OrderedMap<int, OrderedMap<int, float>> _dynamicWeightDict;
    bool _isRefreshUI = false;
};
