#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/ActivityManagerBase.h"
#include "config/RewardData.h"
#include "enums/BattlePassType.h"
#include "enums/BattleType.h"
#include "enums/EmailRewardActivityType.h"
#include "enums/MyItemType.h"
#include "platform/core/Callback.h"
#include "platform/core/Enum.h"
#include "platform/core/OrderedMap.h"

struct BattlePassData;
struct cfbt_battlePass;
struct cfbt_battlePassLevel;
struct cfbt_reward;

// What a pass gains its experience from.
NAMED_ENUM(PassExpType, Merge = 1, Order = 2, DailyTask = 3, Item = 4);

// A level pass: a timed activity whose levels are reached with experience from one source. Each level has a free
// reward and a paid one, which opens once the pass is bought. At the end a buyer is mailed what is unclaimed, and
// the pass is reset. There are two: the pass of the time boards and the wishing pass.
class BasePass : public ActivityManagerBase<BasePass> {
public:
    // By level, in table order.
    using Levels = OrderedMap<int, const cfbt_battlePassLevel*>;

    static BasePass& TimeBattle();
    static BasePass& WishingPass();

    // Supplies a pass that was bought, as after a restore: a level pass is bought for its running period, and the
    // gold pass as a purchase. Another item is an error.
    static void SupplyAgain(MyItemType pass);
    // Feeds both passes, the time pass first; an order also feeds the gold pass.
    static void AddExp(PassExpType expType, BattleType battleType, int expAdd, MyItemType itemType);

    BattlePassType PassType() const { return _passType; }
    ::PassExpType GetPassExpType() const { return _passExpType; }
    ::BattleType GetBattleType() const { return _battleType; }
    const Levels& CfgLevels() const { return cfgLevels; }

    // The saved record of the running period.
    BattlePassData& record() const;
    bool isBuy() const;
    std::optional<int> runningPeriodId() const;

    bool IsCanGetReward();
    // The level to scroll to: the first with something to claim, else the one being worked on.
    int getCanRewardLevel(bool& hasReward);
    int getCanRewardLevel() {
        bool hasReward = false;
        return getCanRewardLevel(hasReward);
    }
    float getExpProgress();
    // Unclaimed rewards up to the level reached, merged, with every product whatever the board.
    std::vector<RewardData> getEndAllLevelRewards(bool isContaisFree);
    // The developer's list of every reward of the time pass. It is empty.
    std::vector<RewardData> GetTimeBattlePassAllReward() const { return {}; }
    bool hasBuyAndGotAllRewards();

    // The item that the pass costs, or `INVALID` when the store sells it; `price` is the text to show.
    MyItemType getBuyItem(std::string& price);
    // Only while the pass runs and is not bought.
    void buy();
    // A purchase has been made, by item or through the store, which grants the purchase reward itself.
    void onBuyFinish();
    int buyRewardId() const;
    // The price of one level; 0 and `INVALID` beyond the last.
    int getBuyLevelItem(int level, MyItemType& itemType) const;
    // Buys the next level, keeping the experience gathered in this one.
    void buyLevel(Callback<> endCall);

    // Whether the cell of that level may be claimed now.
    bool canClaim(int level, bool isFree);
    // Books the claim and pays it: a second tap, or a quit between the two, neither pays twice nor loses it.
    void claim(int level, bool isFree, Callback<> succCall = {});

    void ShowPassPop(Callback<> endCall = {});
    void PassEnd();

    const cfbt_battlePass* getCfg() const { return cfg; }
    const cfbt_reward* GetRewardCfg() const;
    int getMaxLevel() const { return maxLevel; }

    void SetState(ActivityState state) override;

protected:
    explicit BasePass(BattlePassType type, std::string buyLevelLog);

    virtual void _ShowPop(bool isForce, const Callback<>& endCall);
    // Whether the row is open now, and when its current window starts and ends.
    virtual bool IsOpen(const cfbt_battlePass& passCfg, int64_t& startTime, int64_t& endTime);
    virtual void PassWillEndEvent();
    bool IsValidTime(const cfbt_battlePass& passCfg, int64_t& startTime, int64_t& endTime) const;
    void mailEnd(std::vector<RewardData> rewards, EmailRewardActivityType kind);

    bool DuringPop(bool isForcePop, const Callback<>& endCall) override;
    bool EndingPop(bool isForcePop, const Callback<>& endCall) override;
    int64_t GetStartTime() override;
    int64_t GetEndTime() override;
    ActivityState GetNoServerTimeState() override;
    int GetActivityPeriods() override;
    void SetActivityConfig(int periods) override;
    ActivityState GetState() override;
    void ActivityStart(int periods) override;
    bool JudgeDuring() override;
    int JudgeStartActivity(int& durDays) override;

    // Whether the active board is the one the pass pops on.
    virtual bool popsOnActiveBoard() const = 0;

private:
    void _AddExp(::PassExpType expType, ::BattleType battleType, int expAdd, MyItemType itemType);
    const cfbt_battlePassLevel* levelRow(int level) const;
    void logMissingLevel(int level) const;
    void loadConfig(int periods);

    BattlePassType _passType;
    const cfbt_battlePass* cfg = nullptr;
    ::PassExpType _passExpType = ::PassExpType::Merge;
    MyItemType _expItemType = MyItemType::INVALID;
    ::BattleType _battleType{};
    std::string BUY_LEVEL_LOG;
    Levels cfgLevels;
    int maxLevel = 0;
    int periodsTmp = -1;
    bool autoPopFlag = false;
};

// The level rows of the pass tables.
class BattlePassUtils {
public:
    // Row `id`, or row 1 when there is none.
    static const cfbt_battlePass* getPassCfg(int id);
    static BasePass::Levels getPassLevelCfgs(int id, int& maxLevel);
};
