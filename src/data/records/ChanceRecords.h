#pragma once

#include <vector>

#include "config/RewardData.h"

// An opened box of the bingo card.
struct BingoReceivedRewardStruct {
    // How many boxes were open before it.
    int FIELD(Step);
    // What older saves hold in place of `rewardDatas`.
    OrderedMap<int, int> FIELD(ProductLineRewards);
    OrderedMap<MyItemType, int> FIELD(ItemRewards);
    std::vector<RewardData> FIELD(rewardDatas);
};

// A prize won in the collect lottery.
struct CollectLotteryRewardInfo {
    int FIELD(rewardId);
    bool FIELD(isMyItem);
};

// Marks a row of the collect exchange as taken.
struct CollectExchangeRewardInfo {};
