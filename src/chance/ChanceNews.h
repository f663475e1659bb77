#pragma once

#include <string>
#include <vector>

#include "config/RewardData.h"
#include "platform/core/Callback.h"

// What the games of chance did, raised on the bus as `EEventName::OnChanceNews` where it happens. The rules only
// announce it; the dialogs that show it listen (`ChanceNewsShow`).
struct ChanceNews {
    enum class Kind {
        RewardsShown,  // `rewards` were paid: the reward dialog shows them, tagged `tag`, and `closed` runs as it
                       // closes
    };

    Kind kind;
    std::vector<RewardData> rewards;
    std::string tag;
    Callback<> closed;

    // Raises it on the bus.
    static void raise(const ChanceNews& news);
    // Pays rewards that the player has already paid for through the owed rewards and shows them once they are paid;
    // where they cannot be paid now they stay owed, and `owed` runs in place of the dialog.
    static void grantEarned(const std::vector<RewardData>& rewards, const std::string& tag, Callback<> closed,
                            Callback<> owed);
};
