#pragma once

#include <map>
#include <vector>

#include "framework/singleton/GSingleton.h"
#include "platform/core/OrderedMap.h"

enum class BattleType : int;
enum class OrderType : int;
struct cf_giftBranchReward;

// Runs the tasks of the branch gift: once its entry is taken, finished orders count per board, and each task of the
// entry unlocks a reward that the player collects. When all are collected the gift starts over.
class GiftBranchManager : public GSingleton<GiftBranchManager> {
public:
    using Tasks = OrderedMap<int, const cf_giftBranchReward*>;

    // Groups the tasks by entry and number. A repeated number, or an entry without task 1, leaves that entry out.
    void setup() override;

    bool IsUnlocked() const;
    int GiftBranchStoreId() const;
    void setGiftBranchStoreId(int storeId);
    bool IsBought() const { return GiftBranchStoreId() != 0; }

    // Null for an entry without tasks.
    const Tasks* GetGiftBranchRewardsConfigsByStoreId(int storeId) const;
    const Tasks* CurrentGiftBranchRewardsConfigs() const {
        return GetGiftBranchRewardsConfigsByStoreId(GiftBranchStoreId());
    }

    void OnFinishTask(BattleType battleType, OrderType orderType, int count);
    int GetCompletedCount(BattleType battleType, int orderType) const;
    bool IsCompletedByTaskIndex(const cf_giftBranchReward* task) const;
    bool IsReceived(const cf_giftBranchReward& task) const;
    // A completed task not yet collected, in table order; else false, with task 1.
    bool GetOneCompletedConfig(int storeId, const cf_giftBranchReward*& task) const;
    bool IsReceivedAllReward(int storeId) const;
    void ReceivedReward(const cf_giftBranchReward& config, const std::string& where);
    void ResetData();

    // The order kind and number of a task, when its condition holds exactly two numbers.
    static bool parseCondition(const cf_giftBranchReward& task, int& kind, int& needed);

private:
    std::map<int, Tasks> _giftBranchRewardsGroupByStoreId;
    std::vector<const cf_giftBranchReward*> noTasks;
};
