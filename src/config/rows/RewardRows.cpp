/*
 * Turns a reward row into a list of rewards and merges such lists. A row's item and product texts
 * are read through the installed hooks, then joined by the extras kept on the row. Merging works
 * on the string form of a reward, which is also the key the extras are stored under.
 */
#include "config/rows/RewardRows.h"

#include <algorithm>

#include "config/DataCfg.h"
#include "config/rows/RowHooks.h"
#include "platform/core/Log.h"

std::vector<RewardData> cfbt_reward::getRewardDatas(bool onlyFitBattleEnergy, bool onlyFitBattleProduct,
                                                    bool checkAdd) const {
    std::vector<RewardData> rewards = RowHooks::installed().rewardItems(items, onlyFitBattleEnergy);
    // Products are appended unmerged, so one that the row lists twice stays two entries here.
    std::ranges::move(RowHooks::installed().rewardProducts(products, onlyFitBattleProduct),
                      std::back_inserter(rewards));
    if (checkAdd) MergeRewardsData(rewards, rewardDataEx.values());
    return rewards;
}

void cfbt_reward::setProductEx(int productId, int count) const {
    const RewardData extra = RewardData().setProduct(productId, count);
    rewardDataEx.set(extra.ToString(), extra);
}

void cfbt_reward::MergeRewardsData(std::vector<RewardData>& srcDatas, std::vector<RewardData> addDatas) {
    for (RewardData& added : addDatas) {
        const auto same = std::ranges::find(srcDatas, added.ToString(), &RewardData::ToString);
        if (same == srcDatas.end()) {
            srcDatas.push_back(std::move(added));
        } else if (!added.countIsId()) {
            // Where the count is an id, a sum would name something else (3 and 3 giving 6), so the
            // duplicate is dropped instead.
            same->count += added.count;
        }
    }
}

void cfbt_reward::MergeRewardsData(std::vector<RewardData>& rewards, int rewardId) {
    // An id without a row adds nothing.
    if (const cfbt_reward* row = DataCfg::cfbt_rewards().find(rewardId)) {
        MergeRewardsData(rewards, row->getRewardDatas(false, true, true));
    }
}

void cfbt_reward::MergeRewardsDataByRewardIdList(std::vector<RewardData>& srcDatas,
                                                 const std::optional<std::vector<int>>& rewards) {
    if (!rewards) return Log::error("MergeRewardsDataByRewardIdList RewardIdList is null!!!!!!!!!!");
    for (const int rewardId : *rewards) MergeRewardsData(srcDatas, rewardId);
}
