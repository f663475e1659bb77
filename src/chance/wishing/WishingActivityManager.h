#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "activities/ActivityManagerBase.h"
#include "chance/wishing/WishChooseData.h"
#include "config/RewardData.h"
#include "config/rows/ChanceRows.h"

// Runs the wishing pool. A wish is paid with tickets or coins, fills the wishing value and pays one reward, drawn
// from the fixed pool or from the rewards that the player chose; a full wishing value pays a chosen one. The number
// of wishes in the period raises the pool's level, which sets the prices, the full value and the fixed rewards. At
// the end of a period the tickets and coins that are left are turned into other things and mailed.
class WishingActivityManager : public SavedPeriodActivity<WishingActivityManager> {
public:
    // Turned into other things at the end of a period, in this order.
    static constexpr std::array NeedConverionList{MyItemType::WishingTicket, MyItemType::WishingCoin};

    void setup() override;

    // The schedule.
    bool JudgeDuring() override;
    bool IsActivityUnlock() { return JudgeDuring(); }
    void RefreshTime(const cfg_wishingPeriods& nowCfg);

    // What the screens ask.
    bool IsShowWishRedPoint();
    int GetUnLockLevel() const;
    bool IsCanUseWishingTicket() const;
    bool IsCanUseWishingCoin() const;
    int GetCurrentWishingNeedCoin() const;
    int GetCurrentFullWishingValue() const;
    int CurrentFullWishingValue() const { return GetCurrentFullWishingValue(); }
    bool IsWishingValueFull() const;
    float GetWishValueProgress() const;
    // None where the period offers no usable exchange: then both numbers are 0.
    WishExchangeInfo GetCurrentExchangeInfo() const;
    const cfg_wishingPeriods* CurrentWishCfg() const { return _wishCfg ? &*_wishCfg : nullptr; }
    const cfg_wishingLevel* CurrentLevel() const { return _currentLevel ? &*_currentLevel : nullptr; }
    // 0 while no level is known.
    int CurrentWishLevel() const { return _currentLevel ? _currentLevel->level : 0; }
    const std::vector<RewardData>& CurrentCacheFixedRewardList() const;
    const std::vector<RewardData>& CurrentChooseRewardList() const { return _currentChooseRewardList; }
    void RefreshCurrentLevel();

    // The pools and the wish.
    void FillRewardList(bool FocusFill);
    bool IsChooseRewardReady() const;
    void SetChooseRewardList(std::vector<RewardData> rewards);
    void ClearChooseRewardList() { _currentChooseRewardList.clear(); }
    // Makes a wish whose price has been taken. Its reward is owed if it cannot be granted now; either way the pools
    // are drawn again afterwards, and the choice must be made anew.
    void TriggerWishing(bool isUseTicket);
    std::vector<RewardData> EndRewardConversion(const std::vector<RewardData>& rewards) const;
    std::optional<RewardData> ConversionData(const RewardData& data) const;

    // The draws. Each call draws anew.
    std::vector<RewardData> GetFixedRewardList(int needCount);
    // Every reward of the current level's fixed pool that a draw may bring, one of each, those that a draw would leave
    // out now among them: the products of every band of its lines, and its rooms not yet given. What a level's row of
    // locked decorations offers is left out, as there may be a great many.
    std::vector<RewardData> FixedRewardsOnOffer() const;
    std::vector<WishChooseData> GetWishingChooseRewardList();
    const cfg_wishingReward* GetWishingRewardCfg(int rewardId) const;
    std::vector<RewardData> GetWishingRandomRewardList(const cfg_wishingReward& wishingRewardCfg, int randomCount);
    std::vector<RewardData> RandomGoodsList(const cfg_wishingReward& cfg, int randomCount, bool isMyItemType) const;
    std::vector<RewardData> RandomRoomList(const cfg_wishingReward& cfg, int randomCount) const;
    std::vector<RewardData> RandomDecorateList(const cfg_wishingReward& cfg, int randomCount) const;
    // The decorations that the choice may draw from, one of each, in the order of the choice's rows: the locked ones of
    // the boards that its rows of decorations name.
    std::vector<int> DecorationsOnOffer() const;
    std::vector<RewardData> GetUnLockProductLineRandomRewardList(const cfg_wishingReward& cfg, int randomCount);
    std::vector<RewardData> GetProductLineRandomReawrdList(const cfg_wishingReward& cfg, int randomCount) const;
    static std::optional<RewardData> GetProductLineReward(const WishingRewardInfo& info, float startValue,
                                                          float endValue);
    static RewardData WishingRewardToRewardData(const WishingRewardInfo& info, bool isMyItemType);
    static RewardData WishingRwardToRoomReward(const WishingRewardInfo& info);
    static std::vector<RewardData> ClearDuplicate(const std::vector<RewardData>& rewards,
                                                  const std::vector<RewardData>& addList);

protected:
    DataCenter::IPeriodActivity& periodSave() override;
    ActivityState RefreshData() override;
    bool DuringPop(bool isForcePop, const Callback<>& endCall) override;
    bool EndingPop(bool isForcePop, const Callback<>& endCall) override;
    ActivityState GetNoServerTimeState() override;
    void SetActivityConfig(int periods) override;
    void ActivityStart(int periods) override;
    int JudgeStartActivity(int& durDays) override;

private:
    void onGotServerTime();
    // After the reward of a wish has been granted or left owed.
    void afterWishReward();
    // The entries of a product-line row that can give a reward, drawn as the row's kind says.
    std::vector<RewardData> drawProductLines(const cfg_wishingReward& cfg, std::vector<WishingRewardInfo> entries,
                                             int randomCount) const;
    bool isGoldBlackLineEligible(int lineBattleType);
    const std::vector<const cfg_wishingLevel*>& levelsOfPeriod(int period);

    std::optional<cfg_wishingPeriods> _wishCfg;
    std::optional<cfg_wishingLevel> _currentLevel;
    std::optional<std::vector<RewardData>> _currentCacheFixedRewardList;
    std::vector<RewardData> _currentChooseRewardList;
    std::optional<int> _currentGoldBlackBattleType;

    std::vector<const cfg_wishingLevel*> periodLevels;
    int levelsPeriod = -1;
    int levelsRevision = -1;
};
