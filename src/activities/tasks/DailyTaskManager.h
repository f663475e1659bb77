#pragma once

#include <map>
#include <string>

#include "config/RewardData.h"
#include "data/records/DailyTaskConfigData.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/Callback.h"
#include "platform/core/Geometry.h"
#include "platform/core/OrderedMap.h"

enum class BattleType : int;
enum class OrderType : int;
struct cfbt_dailyTask;
struct cfbt_reward;

// Runs the tasks of the main board's order day: a chain of order counts, each with a reward, and a final reward once
// all are done. What is left unclaimed when the order day moves on comes by mail.
class DailyTaskManager : public GSingleton<DailyTaskManager> {
public:
    using DayConfigs = OrderedMap<std::string, DailyTaskConfigData>;

    void setup() override;
    void RefreshData();

    bool IsUnlockedActivity() const;
    void OnFinishTask(BattleType battleType, OrderType orderType, int count);
    // Mails what is unclaimed and takes up the main board's current order day.
    void EndedCurrentDay();
    // Book the claim and owe its reward until it is paid; `succCall` runs once it is booked.
    void TryReceiveTaskReward(int taskIndex, Callback<> succCall = {});
    void ReceiveOtherReward(const cfbt_reward* rewardConfig);
    // Pays what the small reward dialog showed, as it closes: each reward booked once and paid once, owed while the
    // server refuses its gems; once paid, each flies from its place in `from`, or the first where those run out.
    void ReceiveShownRewards(const std::vector<RewardData>& rewards, std::vector<Vec2> from);

    int DayIndex() const;
    int CompletedTaskCount() const;
    bool IsReceivedOtherReward() const;
    int CurrentDayOrderType() const;
    const DayConfigs& CurrentConfigsByDayIndex() const;
    // The last task's index.
    int TaskCount() const;

    bool IsCompletedByTaskIndex(int taskIndex) const;
    bool IsUnlockedByTaskIndex(int taskIndex) const;
    bool IsReceivedTaskReward(int taskIndex) const;
    bool IsCompletedAllTask() const;
    // The orders counted within the task, from 0 to its count.
    int GetCompletedCountByConfig(const DailyTaskConfigData& task) const;
    int GetCompletedTaskCount() const;
    int GetOtherRewardId() const;
    bool CanReceiveTaskReward() const;
    // The tab of the final reward is the last task's index plus one.
    int GetCurrentCanReceiveIndex() const;
    int GetCurrentMaxUnlockIndex() const;
    int GetCurrentShowIndex() const;
    int GetNextCanReceiveTaskIndex(int taskIndex) const;
    static std::string GetTaskDesc(int type);
    static std::string GetTaskIconName(int type);
    static std::string GetTaskIndexKey(int taskIndex);

private:
    void EnterNewDay();
    void ResetCurrentDayConfigs();
    void drawDayConfigs(int total);
    void ResetCurrentDayTaskCount();
    void ReceiveLeftReward();
    const DailyTaskConfigData* findTask(int taskIndex) const;
    static int mainOrderDay();

    std::map<int, OrderedMap<int, DailyTaskConfigData>> _dailyTaskConfigsGroupByDayIndex;
    OrderedMap<int, int> _currentTaskCountGroupByTaskIndex;
};
