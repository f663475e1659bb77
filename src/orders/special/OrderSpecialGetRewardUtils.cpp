/*
 * Draws a special order's reward from the weighted list of the customer's mood and stores it in
 * the order. The first draw stands: a later call, even in another mood, leaves it as it is.
 */
#include "orders/special/OrderSpecialGetRewardUtils.h"

#include "config/DataCfg.h"
#include "config/rows/OrderRows.h"
#include "config/rows/RewardRows.h"
#include "data/records/OrderData.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/StringExtend.h"

namespace {

// The third list serves angry and unFinish alike.
const std::string& prizesOf(RoleState mood, const cfbt_orderSpecial& cfg) {
    switch (mood) {
        case RoleState::happy: return cfg.gearRewardId1;
        case RoleState::unhappy: return cfg.gearRewardId2;
        default: return cfg.gearRewardId3;
    }
}

}  // namespace

// One missing list rules out the prizes of every mood.
bool OrderSpecialGetRewardUtils::hasGearRewards(const cfbt_orderSpecial& cfg) {
    return !cfg.gearRewardId1.empty() && !cfg.gearRewardId2.empty() && !cfg.gearRewardId3.empty();
}

bool OrderSpecialGetRewardUtils::SetGearRewardId(RoleState roleState, OrderData& data, const cfbt_orderSpecial& cfg) {
    if (!hasGearRewards(cfg) || data._rewardId > 0) return false;
    std::vector<int> ids, weights;
    // Entries are pairs of reward id and weight: "11,30|12,70" draws 11 with 30 parts in 100. If
    // 11 has no reward row it drops out with its weight, and 12 is certain.
    for (const std::vector<int>& entry : StringExtend::ToInt(prizesOf(roleState, cfg), 2, '|', ',')) {
        if (!DataCfg::cfbt_rewards().contains(entry.at(0))) continue;
        ids.push_back(entry.at(0));
        weights.push_back(entry.at(1));
    }
    if (ids.empty()) return false;
    data._rewardId = ids.at(GUtils::getWeightRandomIndex(weights));
    return true;
}
