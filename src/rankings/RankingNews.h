#pragma once

#include <string>
#include <vector>

#include "config/RewardData.h"

// What the races' rules did, raised on the bus as `EEventName::OnRankingNews` where it happens. The rules only
// announce it; the dialogs that show it listen (`RankingScreens`).
struct RankingNews {
    enum class Kind {
        RewardsShown,  // `rewards` were granted: the reward dialog shows them, tagged `tag`
    };

    Kind kind;
    std::vector<RewardData> rewards;
    std::string tag;

    // Raises it on the bus.
    static void raise(const RankingNews& news);
    // Grants rewards that the player has earned through the owed rewards, and shows them once they are paid.
    static void grantEarned(const std::vector<RewardData>& rewards, const std::string& tag);
};
