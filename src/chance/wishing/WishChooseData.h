#pragma once

#include <string>
#include <vector>

#include "config/RewardData.h"

// One block of rewards that may be chosen for the pool: what one reward row gave, and where the choice lists it.
struct WishChooseData {
    WishChooseData(std::vector<RewardData> rewardList, int chooseUnlockLevel, int rewardGroup, int groupTab,
                   std::string groupNameLang, std::string tabNameLang)
        : rewardList(std::move(rewardList)),
          chooseUnlockLevel(chooseUnlockLevel),
          rewardGroup(rewardGroup),
          groupNameLang(std::move(groupNameLang)),
          groupTab(groupTab),
          tabNameLang(std::move(tabNameLang)) {}

    std::vector<RewardData> rewardList;
    int chooseUnlockLevel = 0;  // the pool level from which they may be chosen
    int rewardGroup = 0;
    std::string groupNameLang;
    int groupTab = 0;
    std::string tabNameLang;
};
