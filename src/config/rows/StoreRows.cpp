/*
 * Splits the price and ad-count cells of the store tables into numbers, on each call anew.
 */
#include "config/rows/StoreRows.h"

#include "framework/utils/GUtils.h"
#include "platform/core/Log.h"

namespace {

OrderedMap<int, int> readAdCounts(std::string_view cell) {
    OrderedMap<int, int> counts;
    for (const std::string& entry : GUtils::SplitStringToStringList(cell, '|')) {
        const std::vector<int> numbers = GUtils::SplitStringToIntList(entry, ':');
        // "3:5" stores 5 under placement 3. An entry that does not split into two numbers is
        // logged and skipped, and the others still count.
        if (numbers.size() == 2) {
            counts.set(numbers[0], numbers[1]);
        } else {
            Log::error("VIP 配置错误 ： {}", entry);
        }
    }
    return counts;
}

}  // namespace

std::vector<int> cfbt_storesEnergy::GetPriceList() const {
    return GUtils::SplitStringToIntList(buyPrice, '|');
}

OrderedMap<int, int> cfg_vipLevel::GetRewardAdDict() const {
    return readAdCounts(rewardAdCount);
}

OrderedMap<int, int> cfg_vipLevel::GetDownRewardAdDict() const {
    return readAdCounts(downRewardAdCount);
}
