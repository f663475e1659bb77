#pragma once

#include <optional>
#include <string>
#include <vector>

#include "activities/tasks/TaskEventManager.h"
#include "config/RewardData.h"

struct ITaskEvent;
struct cfbt_reward;

// Table look-ups, the order of the task lists and the drawing of a feature's tasks.
namespace TaskEventUtils {

// Open tasks by progress, the furthest first; claimed ones last. A missing key gives a placeholder.
std::vector<TaskEventManager::Record> getSortDatas(TaskEventName taskEventName, const std::vector<std::string>& keys);
const cf_taskEvent* getConfigById(int id);
// What claiming the task pays: none for a task without a reward row.
std::vector<RewardData> rewardsOf(const TaskEventData& task);

const cfbt_reward* finalRewardOf(int rewardId);

// The claims on a daily event's or a quest's record. A task that is done and not claimed in it is marked claimed by
// `book`, the owner's own marking, and what it pays is the answer; none when it was not claimed now.
template <class Record, class Book>
std::optional<std::vector<RewardData>> claim(const Record& record, const TaskEventData& task, Book book) {
    if (!(task.isComplete() || task.isGotReward) || record.isClaimed(task.key)) return std::nullopt;
    book();
    if (!record.isClaimed(task.key)) return std::nullopt;
    return rewardsOf(task);
}
// The record's final reward while it can be claimed: every task claimed, and the reward not taken yet.
template <class Record>
const cfbt_reward* claimableFinalReward(const Record& record, float progress) {
    return record.isFinallyRewardGot || progress < 1.f ? nullptr : finalRewardOf(record.finallyRewardId);
}
// What the final reward row pays.
std::vector<RewardData> rewardsOf(const cfbt_reward& reward);
// The final claim on the record: while it can be claimed, it is marked claimed by `book`, the owner's own marking,
// and what the final reward pays is the answer; none when it was not claimed now.
template <class Record, class Book>
std::optional<std::vector<RewardData>> claimFinal(const Record& record, float progress, Book book) {
    const cfbt_reward* reward = claimableFinalReward(record, progress);
    if (!reward) return std::nullopt;
    std::vector<RewardData> rewards = rewardsOf(*reward);
    book();
    return rewards;
}
// `getTaskEventCount` ids of the row's list, of different kinds as far as the kinds go, never one twice.
std::vector<int> getRandomTaskEvents(const ITaskEvent& cfg);

}  // namespace TaskEventUtils
