/*
 * Builds prize entries from number lists or from text split at ':'. Lottery, exchange and coin
 * entries fail when numbers are missing, while the two wishing reward types log the problem and
 * keep their defaults.
 */
#include "config/rows/Prizes.h"

#include "framework/utils/GUtils.h"
#include "platform/core/Log.h"

namespace {

// Runs before any indexing. Only a shortage fails; extra numbers are ignored.
void requireNumbers(const std::vector<int>& numbers, size_t count) {
    if (numbers.size() < count) {
        checked::fail(fmt::format("the prize \"{}\" needs {} numbers", fmt::join(numbers, ","), count));
    }
}

}  // namespace

CollectLotteryInfo::CollectLotteryInfo(const std::vector<int>& propertyList, bool isMyItem) : isMyItem(isMyItem) {
    requireNumbers(propertyList, 2);
    RewardId = propertyList[0];
    RewardNum = propertyList[1];
}

CollectExchangeInfo::CollectExchangeInfo(const std::vector<int>& propertyList, bool isMyItem) : IsMyItem(isMyItem) {
    requireNumbers(propertyList, 4);
    Index = propertyList[0];
    RewardId = propertyList[1];
    RewardNum = propertyList[2];
    ExchangeGoodsNeedNum = propertyList[3];
}

WishingRewardInfo::WishingRewardInfo(std::string_view content) {
    const std::vector<int> numbers = GUtils::SplitStringToIntList(content, ':');
    // The count must be exactly three. Otherwise all fields stay 0, and the zero weight keeps the
    // entry out of a draw.
    if (numbers.size() != 3) {
        Log::error("WishingRewardInfo 配置格式错误  ：{}", content);
        return;
    }
    ID = numbers[0];
    Count = numbers[1];
    Weight = numbers[2];
}

FixedWishingRewardTypeInfo::FixedWishingRewardTypeInfo(std::string_view content) {
    const std::vector<int> numbers = GUtils::SplitStringToIntList(content, ':');
    // Too many numbers are only logged: "5:10:3" still gives reward 5 with weight 10, while "5"
    // keeps reward 1 and weight 0.
    if (numbers.size() != 2) Log::error("许愿池固定奖励配置错误");
    if (numbers.size() < 2) return;
    RewardId = numbers[0];
    Weight = numbers[1];
}

WishExchangeInfo::WishExchangeInfo(std::string_view content) {
    const std::vector<int> numbers = GUtils::SplitStringToIntList(content, ':');
    requireNumbers(numbers, 2);
    ConsumeGemsNum = numbers[0];
    GetWishCoinNum = numbers[1];
}
