#pragma once

#include <memory>
#include <string>
#include <vector>

#include "activities/ActivityManagerBase.h"
#include "config/RewardData.h"
#include "data/records/RankingRecords.h"
#include "data/records/TowerData.h"
#include "platform/core/Callback.h"
#include "platform/core/Signal.h"

enum class BattleType : int;
enum class MyItemType : int;
struct cf_tower;
struct cf_towerLevel;

// Runs the weekly tower challenge: the week and its opponents, the day's runs, and the run that is being played. A
// run climbs level after level, each on a fresh tower board against a clock; the levels cleared in a run are paid
// together when it ends, or at the start of the next run or week when the last one was left unpaid.
class TowerManager : public ActivityManagerBase<TowerManager> {
public:
    void setup() override;

    // This week's row, or the table's first until a week has begun. None only without a table.
    const cf_tower* cfg();
    // The saved record of the week. It lives in a list that a login replaces: ask again on each use.
    static std::shared_ptr<TowerData> activityData();
    void save();

    // Raised after every counted tower order.
    Signal<> OnOrderFinish;

    // A run: begins with the level where the last one stopped.
    void StartChallenge();
    // Whether the current level can be played: a run is neither sold nor started for one whose board is missing.
    bool canPlayLevel();
    void orderProgressClear();
    // The row of the level being played. Never none while the table has a row.
    const cf_towerLevel* getLevelCfg();
    void orderFinish();
    // The share of the level's orders served, and the text "served/needed".
    float getOrderProgress(std::string* proStr = nullptr);
    // The orders that the level still needs; none while the level is over.
    int getNeedOrder();
    // Records a cleared level that took `costSeconds`; true when that cleared the whole tower.
    bool LevelFinish(int costSeconds);
    // The rewards of the levels cleared in this run.
    std::vector<RewardData> getLevelEndRewards();
    // Books the cleared levels' rewards and pays them, emptying the list in the same frame. `succCall` runs when they
    // were paid, `owedCall` when they stay owed and will be paid once the server answers; neither runs for none.
    // Without `isNotify` the counters wait for the rewards to fly to them.
    bool payLevelRewards(bool isNotify, Callback<> succCall = {}, Callback<> owedCall = {});
    bool hasUnpaidLevels();

    void GetBuffReward(int id);
    // Takes the buff of the draw's card, reward row `rewardId`: it is counted among the run's, and the row's rewards
    // are booked and paid, notifying. `taken` runs once they are paid, `owed` when the server refuses them and they
    // stay owed.
    void takeBuff(int rewardId, Callback<> taken, Callback<> owed = {});
    // The start offer's buff, for `towerStartBuffCost` gems: once they are paid the buff is taken, and `bought` runs as
    // it is paid; `refused` when the gems fall short.
    void buyStartBuff(int rewardId, Callback<> bought, Callback<> refused);
    // How strong that buff is; 0 for a kind that is no buff.
    int getBuffValue(MyItemType tp) const;
    // A tower board starts from nothing: its saved items and orders go.
    void clearMapData(BattleType battleType);
    // The gem price of the next run bought today; 0 when none is for sale.
    int getPlayCostByGem();

    bool hasStepReward();
    void GetStepReward(int level);
    // Pays the chest of a level once, through the owed rewards, and books it as taken in the same frame, so that it
    // pays once whatever the server answers; a refused grant is paid when the server next accepts.
    void claimStepReward(int level, const std::vector<RewardData>& rewards, const std::string& tag);
    // Copies of the standings, the player's row in `selfData`.
    std::vector<std::shared_ptr<AIDataBase>> GetPlayerData(std::shared_ptr<AIDataBase>& selfData);

    int levelNow() { return activityData()->_levelNow; }
    int score() { return activityData()->score; }
    int period() { return activityData()->period; }

    void SetState(ActivityState state) override;
    ActivityState GetState() override;

protected:
    bool DuringPop(bool isForcePop, const Callback<>& endCall) override;
    bool EndingPop(bool isForcePop, const Callback<>& endCall) override;
    int64_t GetStartTime() override;
    int64_t GetEndTime() override;
    ActivityState GetNoServerTimeState() override;
    void SetLastRefreshTime(int64_t timestamp) override;
    int64_t GetLastRefreshTime() override;
    int GetActivityPeriods() override;
    void SetActivityConfig(int periods) override;
    void ActivityStart(int periods) override;
    bool JudgeDuring() override;
    int JudgeStartActivity(int& durDays) override;
    void InitAIData() override;
    void RefreshAIData(int hours, int playerAddScore) override;

private:
    int cfgId = 0;
};
