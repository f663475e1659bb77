#pragma once

#include <string_view>
#include <vector>

#include "config/RewardData.h"

class RewardUtils {
public:
    // Reads "kind,count|...", leaving out the rooms that the player has, and if asked the energy that the active
    // board does not use.
    static std::vector<RewardData> getRewardItemsByStr(std::string_view text, bool OnlyFitEnergy);
    // Reads "item[,count]|...", leaving out the items of side boards that the player lacks, and if asked those that
    // do not belong on the active board. Each item is listed once.
    static std::vector<RewardData> getRewardProductsByStr(std::string_view text, bool onlyFitBattleProduct);
};
