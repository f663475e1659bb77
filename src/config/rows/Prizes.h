#pragma once

#include <string_view>
#include <vector>

#include "enums/CollectLotteryItemStatus.h"
#include "platform/core/Fields.h"

// The entries of the chance games' prize cells. An entry with too few numbers throws, unless it says otherwise.

// A prize of the lottery's pool, or a saved cell of its board.
struct CollectLotteryInfo {
    CollectLotteryInfo() = default;
    CollectLotteryInfo(const std::vector<int>& propertyList, bool isMyItem);

    int FIELD(Index);
    int FIELD(RewardId);
    int FIELD(RewardNum);
    bool FIELD(isMyItem);
    CollectLotteryItemStatus FIELD(status);

    bool operator==(const CollectLotteryInfo&) const = default;
};

struct CollectExchangeInfo {
    CollectExchangeInfo() = default;
    CollectExchangeInfo(const std::vector<int>& propertyList, bool isMyItem);

    int Index = 0;
    int RewardId = 0;
    int RewardNum = 0;
    int ExchangeGoodsNeedNum = 0;
    bool IsMyItem = false;
};

struct WishingRewardInfo {
    WishingRewardInfo() = default;
    // A malformed entry is logged, and is never drawn.
    explicit WishingRewardInfo(std::string_view content);

    int ID = 0;
    int Count = 0;
    int Weight = 0;

    int GetWeight() const { return Weight; }
};

struct FixedWishingRewardTypeInfo {
    FixedWishingRewardTypeInfo() = default;
    // A malformed entry is logged; one that is too short stands for the first pool.
    explicit FixedWishingRewardTypeInfo(std::string_view content);

    int RewardId = 1;
    int Weight = 0;
};

// Wishing coins for gems.
struct WishExchangeInfo {
    WishExchangeInfo() = default;
    explicit WishExchangeInfo(std::string_view content);

    int ConsumeGemsNum = 0;
    int GetWishCoinNum = 0;
};
