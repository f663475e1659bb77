#pragma once

#include <string>
#include <vector>

#include "config/RewardData.h"

// What the offers' rules did, raised on the bus as `EEventName::OnOfferNews` where it happens. The rules only announce
// it; the dialogs that show it listen (`OfferNewsShow`).
struct OfferNews {
    enum class Kind {
        GeneratorGiftDue,     // the generator gift on offer has not been shown: its dialog waits its turn
        BranchGiftCollected,  // every task of the branch gift is collected, and the gift starts over: its dialog goes
        RewardsShown,         // `rewards` were granted, or come with what was taken: the reward dialog shows them,
                              // tagged `tag`
        PassSupplyShown,      // the gold pass was taken: the reward dialog shows its `rewards`, and the bag is drawn
                              // again once that closes
        GoldPigOpened,        // the pig's entry was taken from its dialog, and its gems in `rewards` are the
                              // player's: the dialog plays the opening and flies them
    };

    Kind kind;
    std::vector<RewardData> rewards;
    std::string tag;

    // Raises it on the bus.
    static void raise(const OfferNews& news);
    // Grants rewards that the player has earned through the owed rewards, and shows them once they are paid.
    static void grantEarned(const std::vector<RewardData>& rewards, const std::string& tag);
};
