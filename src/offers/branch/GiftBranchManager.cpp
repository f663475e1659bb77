/*
 * Turns finished orders into rewards to collect while a branch gift is bought. setup groups the
 * task table into a map that the lookups read, while the bought entry, the order counts and the
 * collected marks live in DB::Gift. A stored entry id of 0 means that nothing is bought, and then
 * no order counts and no task is complete. OnFinishTask raises the counts, the screens ask which
 * tasks are complete and pass one to ReceivedReward, and collecting the last one clears the stored
 * state through ResetData.
 */
#include "offers/branch/GiftBranchManager.h"

#include "board/areas/BattleAreaUtils.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/offers/Gift.h"
#include "enums/BattleType.h"
#include "enums/OrderType.h"
#include "framework/utils/GUtils.h"
#include "offers/OfferNews.h"
#include "services/analytics/LogEvent.h"

void GiftBranchManager::setup() {
    std::map<int, Tasks> groups;
    // Entries are erased only after both loops, since erasing inside the second one would break
    // its iteration. An id listed twice does no harm: the second erase finds nothing.
    std::vector<int> broken;
    for (const cf_giftBranchReward& task : DataCfg::cf_giftBranchRewards()) {
        Tasks& tasks = groups[task.storeId];
        if (tasks.contains(task.taskIndex)) {
            Log::error("branch gift {} repeats task {}", task.storeId, task.taskIndex);
            broken.push_back(task.storeId);
        }
        // These are pointers to the rows of the config table, so the rows must stay in place as
        // long as the grouping is used.
        tasks.set(task.taskIndex, &task);
    }
    for (const auto& [storeId, tasks] : groups) {
        if (!tasks.contains(1)) {
            Log::error("branch gift {} has no task 1", storeId);
            broken.push_back(storeId);
        }
    }
    for (const int storeId : broken) groups.erase(storeId);
    _giftBranchRewardsGroupByStoreId = std::move(groups);
}

bool GiftBranchManager::IsUnlocked() const {
    return BattleAreaUtils::GetUnlockedBranchBattleCount() >= cf_const::values().giftBranchUnlockCondition;
}

int GiftBranchManager::GiftBranchStoreId() const {
    return DB::Gift().GiftBranchStoreId;
}

void GiftBranchManager::setGiftBranchStoreId(int storeId) {
    DB::Gift().GiftBranchStoreId = storeId;
}

const GiftBranchManager::Tasks* GiftBranchManager::GetGiftBranchRewardsConfigsByStoreId(int storeId) const {
    const auto found = _giftBranchRewardsGroupByStoreId.find(storeId);
    return found == _giftBranchRewardsGroupByStoreId.end() ? nullptr : &found->second;
}

void GiftBranchManager::OnFinishTask(BattleType battleType, OrderType orderType, int count) {
    // Orders finished before the purchase are not counted, and order types other than the two
    // below are ignored.
    if (!IsUnlocked() || !IsBought()) return;
    if (orderType == OrderType::OrderSpecial) {
        DB::Gift().AddGiftBranchOrderSpecialCount(battleType, count);
    } else if (orderType == OrderType::Order) {
        DB::Gift().AddGiftBranchOrderCount(battleType, count);
    }
}

int GiftBranchManager::GetCompletedCount(BattleType battleType, int orderType) const {
    // Kind 1 reads the special orders of the board, and any other kind the plain ones.
    return orderType == 1 ? DB::Gift().GetGiftBranchOrderSpecialCount(battleType)
                          : DB::Gift().GetGiftBranchOrderCount(battleType);
}

// The condition "1,5" gives kind 1 and needed 5. On false both outputs keep what the caller put in
// them.
bool GiftBranchManager::parseCondition(const cf_giftBranchReward& task, int& kind, int& needed) {
    if (task.condition.empty()) return false;
    const std::vector<std::string> parts = GUtils::SplitStringToStringList(task.condition, ',');
    if (parts.size() != 2) return false;
    const std::vector<int> numbers = GUtils::SplitStringToIntList(task.condition, ',');
    if (numbers.size() != 2) return false;
    kind = numbers[0];
    needed = numbers[1];
    return true;
}

bool GiftBranchManager::IsCompletedByTaskIndex(const cf_giftBranchReward* task) const {
    int kind = 0;
    int needed = 0;
    if (!IsBought() || !task || !parseCondition(*task, kind, needed)) return false;
    return GetCompletedCount(task->battleType, kind) >= needed;
}

bool GiftBranchManager::IsReceived(const cf_giftBranchReward& task) const {
    return DB::Gift().IsReceivedGiftBranchReward(task.taskIndex);
}

bool GiftBranchManager::GetOneCompletedConfig(int storeId, const cf_giftBranchReward*& task) const {
    task = nullptr;
    const Tasks* tasks = GetGiftBranchRewardsConfigsByStoreId(storeId);
    if (!tasks) return false;
    // task stays null only when the entry has no group. For a group, at(1) finds its row because
    // setup drops entries without task 1.
    task = tasks->at(1);
    for (const auto& [index, candidate] : *tasks) {
        if (IsCompletedByTaskIndex(candidate) && !IsReceived(*candidate)) {
            task = candidate;
            return true;
        }
    }
    return false;
}

bool GiftBranchManager::IsReceivedAllReward(int storeId) const {
    const Tasks* tasks = GetGiftBranchRewardsConfigsByStoreId(storeId);
    if (!tasks) return false;
    return std::ranges::all_of(*tasks, [this](const auto& entry) { return IsReceived(*entry.second); });
}

void GiftBranchManager::ReceivedReward(const cf_giftBranchReward& config, const std::string& where) {
    if (!IsCompletedByTaskIndex(&config) || IsReceived(config)) return;
    const cfbt_reward* reward = DataCfg::cfbt_rewards().find(config.rewardId);
    // An unknown reward id ends here, before the task is marked, so it can still be collected.
    if (!reward) return;

    // Booked before it is paid, so that a second tap cannot take it again; a refused grant stays owed.
    DB::Gift().ReceivedGiftBranchRewardByIndex(config.taskIndex);
    const std::vector<RewardData> rewards = reward->getRewardDatas(false, false, false);
    const int storeId = GiftBranchStoreId();
    LogEvent::ins().Branch_Gift_Reward(storeId, where, config.taskIndex,
                                       RewardDataListExtend::ToRewardLogString(rewards));
    OfferNews::grantEarned(rewards, "DayTask");
    // The log above needs the stored entry id, so the reset, which sets it to 0, comes after it.
    // The news is raised last, when IsBought is already false.
    if (IsReceivedAllReward(config.storeId)) {
        ResetData();
        OfferNews::raise({.kind = OfferNews::Kind::BranchGiftCollected});
    }
}

// Counts, marks and entry id are cleared together. Marks are looked up by task number alone, so a
// mark left on task 2 would make task 2 of the next gift look collected.
void GiftBranchManager::ResetData() {
    DataCenter::Gift& gift = DB::Gift();
    gift.ResetAllReceivedRecord();
    gift.ResetAllGiftBranchOrderCount();
    gift.ResetAllGiftBranchOrderSpecialCount();
    gift.GiftBranchStoreId = 0;
    gift.setGiftData(GiftGearType::ConditionBranch, nullptr);
}
