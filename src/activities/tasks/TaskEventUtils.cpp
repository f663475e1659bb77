/*
 * Helps the features that run task events: orders their counters for display, looks up rows and
 * rewards, and draws a random set of task ids. Counters come from TaskEventManager and the rest
 * from the config tables, where a missing row yields null or an empty list.
 */
#include "activities/tasks/TaskEventUtils.h"

#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace TaskEventUtils {

// Sorts by progress, highest first: 3 of 4 gives 0.75, a full counter 1, and a claimed one -1,
// which puts it last. A needCount of 0 counts as no progress and avoids the division. Equal values
// keep the order of `keys`.
std::vector<TaskEventManager::Record> getSortDatas(TaskEventName taskEventName, const std::vector<std::string>& keys) {
    std::vector<TaskEventManager::Record> records;
    for (const std::string& key : keys) {
        TaskEventManager::Record record = TaskEventManager::ins().getData(taskEventName, key);
        record->_sortId = record->isGotReward     ? -1.0f
                          : record->needCount > 0 ? static_cast<float>(record->nowCount) / record->needCount
                                                  : 0.0f;
        records.push_back(std::move(record));
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->_sortId > b->_sortId; });
    return records;
}

const cf_taskEvent* getConfigById(int id) {
    const cf_taskEvent* cfg = DataCfg::cf_taskEvents().find(id);
    if (!cfg) Log::error("no find this taskEventData.id: {}", id);
    return cfg;
}

const cfbt_reward* finalRewardOf(int rewardId) {
    return DataCfg::cfbt_rewards().find(rewardId);
}

// Either link may be missing, the task's row or the reward it names; both cases give an empty
// list.
std::vector<RewardData> rewardsOf(const TaskEventData& task) {
    const cf_taskEvent* cfg = getConfigById(task.id);
    const cfbt_reward* reward = cfg ? DataCfg::cfbt_rewards().find(cfg->rewardId) : nullptr;
    return reward ? rewardsOf(*reward) : std::vector<RewardData>{};
}

std::vector<RewardData> rewardsOf(const cfbt_reward& reward) {
    return reward.getRewardDatas(false, false, true);
}

// The first picks are of different kinds: each kind that has had its turn is dropped, all but the last, which gives
// the picks that are left. Once that one runs out the picks go on among the ids left in the dropped kinds, so that a
// list whose kinds run out early still gives its count, and no id comes twice.
std::vector<int> getRandomTaskEvents(const ITaskEvent& cfg) {
    const int count = cfg.getTaskEventCount();
    const std::vector<int> ids = GUtils::SplitStringToIntList(cfg.getTaskEventIds(), '|');
    if (ids.empty()) return {};
    // Asking for as many ids as there are, or more, returns the list as written, without a draw or
    // a check of the rows.
    if (count >= std::ssize(ids)) return ids;

    std::vector<std::vector<int>> groups;
    OrderedMap<TaskEventType, size_t> groupOfType;
    for (const int id : ids) {
        const cf_taskEvent* row = getConfigById(id);
        // Ids without a row are left out of the draw, so the result can be shorter than the count.
        if (!row) continue;
        if (!groupOfType.contains(row->type)) {
            groupOfType.set(row->type, groups.size());
            groups.emplace_back();
        }
        groups[groupOfType.at(row->type)].push_back(id);
    }

    Random& random = Random::shared();
    const auto takeFrom = [&random](std::vector<int>& group) {
        const int slot = random.range(0, static_cast<int>(group.size()));
        const int id = group[slot];
        // The last id fills the gap, so [7, 8, 9] with slot 0 gives 7 and leaves [9, 8]; order
        // doesn't matter to a random draw.
        group[slot] = group.back();
        group.pop_back();
        return id;
    };
    std::vector<int> picks;
    std::vector<size_t> kinds(groups.size());
    for (size_t i = 0; i < kinds.size(); ++i) kinds[i] = i;
    while (std::ssize(picks) < count && !kinds.empty()) {
        const int slot = random.range(0, static_cast<int>(kinds.size()));
        std::vector<int>& group = groups[kinds[slot]];
        // Groups start with at least one id and leave after one pick, so only the last kind can
        // run empty here.
        if (group.empty()) break;
        picks.push_back(takeFrom(group));
        if (kinds.size() > 1) kinds.erase(kinds.begin() + slot);
    }
    std::vector<int> left;
    // With kinds {1, 2, 3} and {4} and a count of 3, the draw may take 1, then 4, and find the
    // second kind empty; the third pick then comes from 2 and 3.
    for (const auto& group : groups) left.insert(left.end(), group.begin(), group.end());
    while (std::ssize(picks) < count && !left.empty()) picks.push_back(takeFrom(left));
    return picks;
}

}  // namespace TaskEventUtils
