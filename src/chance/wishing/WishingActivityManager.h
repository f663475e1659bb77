#pragma once

#include <vector>

#include "config/RewardData.h"
#include "framework/singleton/GSingleton.h"

// Runs the wishing pool.
class WishingActivityManager : public GSingleton<WishingActivityManager> {
public:
    void setup() override {}

    // PENDING(chance): the number of the pool's current level
    int currentLevelNumber() const { return 0; }
    // PENDING(chance): the rewards that the player chose for the pool
    std::vector<RewardData> CurrentChooseRewardList() const { return {}; }
    // PENDING(chance): whether the pool is running
    bool IsActivityUnlock() const { return false; }
    // PENDING(chance): follow the activity's schedule
    void refresh(bool /*forcePop*/) {}
};
