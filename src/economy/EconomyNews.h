#pragma once

#include <string>
#include <vector>

#include "config/RewardData.h"
#include "platform/core/Geometry.h"

// What the rewards', energy's, store's and adverts' rules did, raised on the bus as `EEventName::OnEconomyNews` where
// it happens. The rules only announce it; the dialogs and flights that show it listen (`EconomyNewsShow`).
struct EconomyNews {
    enum class Kind {
        AdNotReady,   // a rewarded advert was asked for and none was ready: the player is told
        BoughtFlies,  // what the store sold, `rewards`, booked as `tag`, was paid: it flies from `from`, where the
                      // store showed it, only to show
        EnergyFlies,  // the energy dialog's energy in `rewards`, booked as `tag`, was paid: it flies from `from`, at
                      // its full size, only to show
    };

    Kind kind;
    std::vector<RewardData> rewards;
    std::string tag;
    Vec2 from{0};

    // Raises it on the bus.
    static void raise(const EconomyNews& news);
    // Pays what the store sold through the owed rewards, and raises its flight once it is paid.
    static void grantBought(const std::vector<RewardData>& rewards, const std::string& tag, Vec2 from);
    static void grantEnergy(MyItemType kind, int amount, const std::string& tag, Vec2 from);
};
