#pragma once

#include <vector>

#include "config/RewardData.h"

// Rewards that the player has earned and not yet been given.
struct OwedReward {
    int FIELD(ticket);
    // Why they are granted, for analytics.
    std::string FIELD(tag);
    std::vector<RewardData> FIELD(rewards);

    bool operator==(const OwedReward&) const = default;
};
