/*
 * Runs the daily tasks, which are met by finishing orders on the battle board. One saved counter
 * of finished orders serves the whole day: the tasks follow one another, and each is done when the
 * counter reaches the sum of its own orders and those before it. The day's tasks, the counter and
 * the claims are saved, while the sums are rebuilt in memory. When the order day moves on, what
 * was earned but not claimed goes out by mail, and only then is the day's state wiped for the
 * next.
 */
#include "activities/tasks/DailyTaskManager.h"

#include "activities/ActivityNews.h"
#include "config/DataCfg.h"
#include "config/RewardData.h"
#include "config/cf_const.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/OrderRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/activities/DailyTask.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/OrderEvent.h"
#include "data/records/EmailInfo.h"
#include "economy/rewards/OwedRewards.h"
#include "enums/BattleType.h"
#include "enums/DayOrderType.h"
#include "enums/EmailRewardActivityType.h"
#include "enums/OrderType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "orders/CfgOrderUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/analytics/LogEvent.h"
#include "services/mail/EmailManager.h"

namespace {

constexpr const char* rewardTag = "DayTask";
constexpr int commonOrder = 0;

DataCenter::DailyTask& saved() {
    return DB::DailyTask();
}

const cf_const& constants() {
    return cf_const::values();
}

}  // namespace

void DailyTaskManager::setup() {
    // The table is grouped by day before RefreshData, which may already need the plan of the
    // current day.
    for (const cfbt_dailyTask& row : DataCfg::cfbt_dailyTasks()) {
        DailyTaskConfigData task;
        task.DayIndex = row.DayIndex;
        task.TaskType = commonOrder;
        task.TaskIndex = row.TaskIndex;
        task.TaskCount = row.TaskCount;
        task.RewardId = row.RewardId;
        task.OtherRewardId = row.OtherRewardId;
        _dailyTaskConfigsGroupByDayIndex[row.DayIndex].set(row.TaskIndex, task);
    }
    RefreshData();
}

// The task day follows the day count of the battle board's orders; no clock decides when it
// changes.
int DailyTaskManager::mainOrderDay() {
    return DB::Order().GetDay(BattleType::battle);
}

void DailyTaskManager::RefreshData() {
    if (!IsUnlockedActivity()) return;
    // 0 means that no day was ever entered, so there is nothing to settle and the first day starts
    // directly.
    if (DayIndex() == 0) {
        EnterNewDay();
        return;
    }
    if (CurrentConfigsByDayIndex().empty()) ResetCurrentDayConfigs();
    // The sums are not saved, so they are rebuilt on every refresh. This has to come before
    // EndedCurrentDay, which uses them to tell which tasks were done.
    ResetCurrentDayTaskCount();
    if (DayIndex() != mainOrderDay()) EndedCurrentDay();
}

bool DailyTaskManager::IsUnlockedActivity() const {
    return mainOrderDay() >= constants().dailyTaskStartDay;
}

void DailyTaskManager::EnterNewDay() {
    // The day is set first because ResetCurrentDayConfigs picks the plan by it, and the sums come
    // after the configs they are built from. The event goes out last, when listeners can read a
    // complete day.
    saved().DayIndex = mainOrderDay();
    saved().CompletedTaskCount = 0;
    saved().ResetAllReceivedRecord();
    saved().IsReceivedOtherReward = false;
    ResetCurrentDayConfigs();
    ResetCurrentDayTaskCount();
    EEvent::ins().Emit(EEventName::DailyTaskEnterNewDay);
}

void DailyTaskManager::ResetCurrentDayConfigs() {
    saved().CurrentDayTaskConfigData.Edit().clear();
    saved().CurrentDayOrderType = 0;
    const cfbt_orderEvent* event = nullptr;
    // On an event day the event row decides which kind of order counts, and how many there are to
    // share out if the day has no plan.
    if (DB::Order().GetDayOrderType(BattleType::battle) == DayOrderType::Event) {
        event = DataCfg::cfbt_orderEvents().find(DB::OrderEvent().NextEventId);
        if (event) saved().CurrentDayOrderType = event->isSpecialOrder;
    }
    // A day in the table takes its tasks from there as they stand; any other day has its tasks
    // drawn from the number of orders it brings.
    if (const auto* planned = _dailyTaskConfigsGroupByDayIndex.contains(DayIndex())
                                  ? &_dailyTaskConfigsGroupByDayIndex.at(DayIndex())
                                  : nullptr) {
        for (const auto& [taskIndex, task] : *planned) {
            saved().CurrentDayTaskConfigData.Edit().set(GetTaskIndexKey(taskIndex), task);
        }
    } else {
        drawDayConfigs(event ? event->orderCount
                             : CfgOrderUtils::getOrderDay(BattleType::battle, DayIndex()).roleCount);
    }
    saved().CurrentDayTaskConfigData.Save();
}

// Splits the day's orders evenly over a drawn number of tasks; the last one takes what is left over.
void DailyTaskManager::drawDayConfigs(int total) {
    const std::vector<int>& range = constants().dailyTaskRandomCount;
    const std::vector<int>& rewards = constants().dailyTaskRandomReward;
    const std::vector<int>& otherRewards = constants().dailyTaskRandomOtherReward;
    if (range.size() < 2) {
        Log::error("dailyTaskRandomCount needs two numbers");
        return;
    }
    Random& random = Random::shared();
    // No more tasks than orders, so that each asks for at least one: a draw of 5 with 3 orders
    // gives 3 tasks. A day without orders gets none.
    const int count = std::min(random.range(range[0], range[1]), total);
    if (count <= 0) return;
    // With 10 orders and 3 tasks, base is 3 and rest is 1, so the tasks ask for 3, 3 and 4 orders.
    const int base = total / count;
    const int rest = total - base * count;
    for (int taskIndex = 1; taskIndex <= count; ++taskIndex) {
        DailyTaskConfigData task;
        task.DayIndex = DayIndex();
        task.TaskType = commonOrder;
        task.TaskIndex = taskIndex;
        task.TaskCount = std::max(base, 1) + (taskIndex == count ? rest : 0);
        task.RewardId = rewards.empty() ? 0 : random.pick(rewards);
        // Drawn for each task, though GetOtherRewardId reads the one of task 1 for the whole day.
        task.OtherRewardId = otherRewards.empty() ? 0 : random.pick(otherRewards);
        saved().CurrentDayTaskConfigData.Edit().set(GetTaskIndexKey(taskIndex), task);
    }
}

// Builds the running sums that serve as thresholds: tasks of 3, 3 and 4 orders give 3, 6 and 10.
// It relies on the tasks being walked in rising order, and must run again whenever the day's tasks
// change.
void DailyTaskManager::ResetCurrentDayTaskCount() {
    _currentTaskCountGroupByTaskIndex.clear();
    int sum = 0;
    for (const auto& [key, task] : CurrentConfigsByDayIndex()) {
        sum += task.TaskCount;
        _currentTaskCountGroupByTaskIndex.set(task.TaskIndex, sum);
    }
}

void DailyTaskManager::OnFinishTask(BattleType battleType, OrderType orderType, int count) {
    if (!IsUnlockedActivity() || battleType != BattleType::battle || DayIndex() < constants().dailyTaskStartDay) return;
    // A day counts one kind of order: special ones when its saved type is 1, ordinary ones
    // otherwise.
    const OrderType counted = CurrentDayOrderType() == 1 ? OrderType::OrderSpecial : OrderType::Order;
    if (orderType != counted) return;
    // The counter is shared by all tasks, so orders beyond one task's need go to the next.
    saved().CompletedTaskCount += count;
    EEvent::ins().Emit(EEventName::DailyTaskFinishCountChange);
    // The order counts for the day that it ends.
    if (DayIndex() != mainOrderDay()) EndedCurrentDay();
}

// The claim is booked before anything is paid, and its reward owed from then on: neither a second tap nor a quit
// pays it twice, and gems that the server refuses are paid when it next answers.
void DailyTaskManager::TryReceiveTaskReward(int taskIndex, Callback<> succCall) {
    const DailyTaskConfigData* task = findTask(taskIndex);
    // A task that is unknown, unfinished or already claimed ends here without a word, and succCall
    // is not run.
    if (!task || !IsCompletedByTaskIndex(taskIndex) || IsReceivedTaskReward(taskIndex)) return;
    const cfbt_reward* reward = DataCfg::cfbt_rewards().find(task->RewardId);
    if (!reward) return;
    const std::vector<RewardData> rewards = reward->getRewardDatas(false, false, true);
    saved().ReceivedTaskRewardByIndex(taskIndex);
    LogEvent::ins().Day_Task_Reward(DayIndex(), GetCompletedTaskCount(),
                                    RewardDataListExtend::ToRewardLogString(rewards), std::to_string(taskIndex));
    ActivityNews::grantEarned(rewards, rewardTag);
    const int next = GetNextCanReceiveTaskIndex(taskIndex);
    // Listeners get the index just claimed and the one to show next: the following task if it can
    // be claimed, otherwise whatever GetCurrentShowIndex finds.
    EEvent::ins().Emit(EEventName::DailyTaskReceivedReward, taskIndex, next == -1 ? GetCurrentShowIndex() : next);
    succCall();
}

void DailyTaskManager::ReceiveOtherReward(const cfbt_reward* rewardConfig) {
    if (!rewardConfig || IsReceivedOtherReward()) return;
    const std::vector<RewardData> rewards = rewardConfig->getRewardDatas(false, false, true);
    saved().IsReceivedOtherReward = true;
    ActivityNews::grantEarned(rewards, rewardTag);
    // The final reward has no task of its own; towards listeners it takes the place after the last
    // task, so 4 on a day with 3 tasks. The log writes it as 0.
    EEvent::ins().Emit(EEventName::DailyTaskReceivedReward, TaskCount() + 1, GetCurrentShowIndex());
    LogEvent::ins().Day_Task_Reward(DayIndex(), GetCompletedTaskCount(),
                                    RewardDataListExtend::ToRewardLogString(rewards), "0");
}

// Each is booked on its own, as each flies on its own: gems that the server refuses leave the others paid.
void DailyTaskManager::ReceiveShownRewards(const std::vector<RewardData>& rewards, std::vector<Vec2> from) {
    if (from.empty()) from.emplace_back(0);
    for (size_t i = 0; i < rewards.size(); ++i) {
        const RewardData reward = rewards[i];
        // Rewards beyond the given points start from the first one: with 3 rewards and 2 points,
        // the third flies from point 0.
        const Vec2 start = from[i < from.size() ? i : 0];
        // The reward and its start are captured by value, as the flight may run after this loop
        // has moved on.
        const Callback<> fly{[reward, start] {
            ActivityNews::raise(
                {.kind = ActivityNews::Kind::RewardsFly, .rewards = {reward}, .tag = rewardTag, .from = {start}});
        }};
        OwedRewards::ins().grant({reward}, rewardTag, false, fly);
    }
}

void DailyTaskManager::EndedCurrentDay() {
    Log::debug("dailyTaskStartDay:{}", constants().dailyTaskStartDay);
    if (!IsUnlockedActivity()) return;
    // The left rewards must go first: EnterNewDay clears the counter, the claims and the tasks
    // that they are worked out from.
    if (DayIndex() >= constants().dailyTaskStartDay) ReceiveLeftReward();
    EnterNewDay();
}

// The rewards of the completed tasks that were not claimed, and the final one when all were done, go out in one
// mail. They count as claimed only once the mail exists.
void DailyTaskManager::ReceiveLeftReward() {
    std::vector<RewardData> rewards;
    std::vector<int> tasks;
    bool allDone = true;
    for (const auto& [key, task] : CurrentConfigsByDayIndex()) {
        if (!IsCompletedByTaskIndex(task.TaskIndex)) {
            // One unfinished task rules out the final reward, but the finished ones around it are
            // still collected.
            allDone = false;
            continue;
        }
        if (IsReceivedTaskReward(task.TaskIndex)) continue;
        Log::debug("ReceiveLeftReward taskIndex:{} taskCount:{}", task.TaskIndex, task.TaskCount);
        cfbt_reward::MergeRewardsData(rewards, task.RewardId);
        tasks.push_back(task.TaskIndex);
    }
    const bool withFinal = allDone && !IsReceivedOtherReward();
    if (withFinal) {
        Log::debug("ReceiveLeftReward taskIndex:0");
        cfbt_reward::MergeRewardsData(rewards, GetOtherRewardId());
    }
    // Nothing was left to claim, so no mail is made and no claim is marked.
    if (rewards.empty()) return;

    const auto mail = EmailInfo::GetActivityRewardEmailInfo(EmailRewardActivityType::DailyTaskReward,
                                                            GTimeServer::GetLocalTimeStamp(), rewards);
    if (!mail) {
        Log::error("the daily tasks' mail of day {} could not be made", DayIndex());
        return;
    }
    std::string ids;
    for (const int taskIndex : tasks) {
        saved().ReceivedTaskRewardByIndex(taskIndex);
        // The log takes the indexes joined by a bar, with 0 for the final reward: tasks 2 and 3
        // plus the final one read 2|3|0.
        ids += (ids.empty() ? "" : "|") + std::to_string(taskIndex);
    }
    if (withFinal) {
        saved().IsReceivedOtherReward = true;
        ids += ids.empty() ? "0" : "|0";
    }
    EmailSystem::EmailManager::Instance().RewardSendToEmail(mail);
    EEvent::ins().Emit(EEventName::DailyTaskReceivedReward, 0, TaskCount() + 1);
    LogEvent::ins().Day_Task_Reward(DayIndex(), GetCompletedTaskCount(),
                                    RewardDataListExtend::ToRewardLogString(rewards), ids);
}

int DailyTaskManager::DayIndex() const {
    return saved().DayIndex;
}

int DailyTaskManager::CompletedTaskCount() const {
    return saved().CompletedTaskCount;
}

bool DailyTaskManager::IsReceivedOtherReward() const {
    return saved().IsReceivedOtherReward;
}

int DailyTaskManager::CurrentDayOrderType() const {
    return saved().CurrentDayOrderType;
}

auto DailyTaskManager::CurrentConfigsByDayIndex() const -> const DayConfigs& {
    return saved().CurrentDayTaskConfigData.Get();
}

int DailyTaskManager::TaskCount() const {
    // The last key of the sums is the highest task index, which equals the number of tasks as long
    // as they are numbered from 1 without gaps.
    return _currentTaskCountGroupByTaskIndex.empty() ? 0 : _currentTaskCountGroupByTaskIndex.back().first;
}

const DailyTaskConfigData* DailyTaskManager::findTask(int taskIndex) const {
    for (const auto& [key, task] : CurrentConfigsByDayIndex()) {
        if (task.TaskIndex == taskIndex) return &task;
    }
    return nullptr;
}

bool DailyTaskManager::IsCompletedByTaskIndex(int taskIndex) const {
    // Compares with the sum up to this task, not its own count. With sums of 3, 6 and 10, 7
    // finished orders complete tasks 1 and 2 but not 3.
    return CompletedTaskCount() >= _currentTaskCountGroupByTaskIndex.valueOr(taskIndex);
}

bool DailyTaskManager::IsUnlockedByTaskIndex(int taskIndex) const {
    // Tasks open one after another: the first from the start, each later one when the task before
    // it is done.
    return taskIndex == 1 || IsCompletedByTaskIndex(taskIndex - 1);
}

bool DailyTaskManager::IsReceivedTaskReward(int taskIndex) const {
    return saved().IsReceivedTaskReward(taskIndex);
}

bool DailyTaskManager::IsCompletedAllTask() const {
    return IsCompletedByTaskIndex(TaskCount());
}

int DailyTaskManager::GetCompletedCountByConfig(const DailyTaskConfigData& task) const {
    // Takes off the orders that earlier tasks used up. With tasks of 3, 3 and 4 and 7 orders done,
    // they show 3, 3 and 1.
    const int before = task.TaskIndex >= 2 ? _currentTaskCountGroupByTaskIndex.valueOr(task.TaskIndex - 1) : 0;
    // The upper bound is kept at 0 or more because std::clamp needs its low bound not to exceed
    // its high one.
    return std::clamp(CompletedTaskCount() - before, 0, std::max(task.TaskCount, 0));
}

// Counts finished tasks, whereas CompletedTaskCount counts finished orders.
int DailyTaskManager::GetCompletedTaskCount() const {
    int count = 0;
    for (const auto& [key, task] : CurrentConfigsByDayIndex()) count += IsCompletedByTaskIndex(task.TaskIndex) ? 1 : 0;
    return count;
}

int DailyTaskManager::GetOtherRewardId() const {
    const DailyTaskConfigData* first = findTask(1);
    return first ? first->OtherRewardId : 0;
}

bool DailyTaskManager::CanReceiveTaskReward() const {
    // The final reward counts as waiting too, even when all the single tasks have been claimed.
    if (IsCompletedAllTask() && !IsReceivedOtherReward()) return true;
    for (const auto& [key, task] : CurrentConfigsByDayIndex()) {
        if (IsCompletedByTaskIndex(task.TaskIndex) && !IsReceivedTaskReward(task.TaskIndex)) return true;
    }
    return false;
}

int DailyTaskManager::GetCurrentCanReceiveIndex() const {
    for (const auto& [key, task] : CurrentConfigsByDayIndex()) {
        if (IsCompletedByTaskIndex(task.TaskIndex) && !IsReceivedTaskReward(task.TaskIndex)) return task.TaskIndex;
    }
    // With no task left to claim, a finished day points to the place of the final reward, whether
    // or not that was taken; -1 means that there are tasks still to finish.
    return IsCompletedAllTask() ? TaskCount() + 1 : -1;
}

int DailyTaskManager::GetCurrentMaxUnlockIndex() const {
    if (IsCompletedAllTask()) return TaskCount() + 1;
    const std::vector<int> indexes = _currentTaskCountGroupByTaskIndex.keys();
    // Searches from the highest index down, so the first hit is the furthest open task: with sums
    // of 3, 6 and 10 and 7 orders done, that is task 3.
    for (auto taskIndex = indexes.rbegin(); taskIndex != indexes.rend(); ++taskIndex) {
        if (*taskIndex == 1 || IsCompletedByTaskIndex(*taskIndex - 1)) return *taskIndex;
    }
    return 1;
}

int DailyTaskManager::GetCurrentShowIndex() const {
    const int claimable = GetCurrentCanReceiveIndex();
    // A reward that waits takes precedence over the task in progress.
    return claimable == -1 ? GetCurrentMaxUnlockIndex() : claimable;
}

int DailyTaskManager::GetNextCanReceiveTaskIndex(int taskIndex) const {
    const int last = TaskCount();
    // After the last task comes the place of the final reward, once all tasks are done.
    if (taskIndex >= last) return IsCompletedAllTask() ? last + 1 : -1;
    const int next = taskIndex + 1;
    // Looks at the direct successor alone; a claimable task further on is left to
    // GetCurrentShowIndex.
    return IsCompletedByTaskIndex(next) && !IsReceivedTaskReward(next) ? next : -1;
}

std::string DailyTaskManager::GetTaskDesc(int) {
    return "lang445";
}

std::string DailyTaskManager::GetTaskIconName(int) {
    return "daily-bonus-1";
}

std::string DailyTaskManager::GetTaskIndexKey(int taskIndex) {
    // Both ways of filling the day's tasks build their keys here, so task 3 is saved as
    // taskIndex_3 whether planned or drawn.
    return fmt::format("taskIndex_{}", taskIndex);
}
