#pragma once

#include <cstdint>

#include "config/RewardData.h"
#include "framework/singleton/MonoSingleton.h"
#include "platform/core/Callback.h"

struct cfg_goldblack_exchange;

// Restocks the gold-black shop, and sells its goods.
class GoldBlackExchangeManager : public Velmo::Singleton::MonoSingleton<GoldBlackExchangeManager> {
public:
    // Forgets the purchases once the period is over. The next period counts from that day.
    void RefreshGoldBlackExchangeTimeData();
    // The local stamp at which the period is over.
    static int64_t nextRefreshTime();

    // What one purchase of the entry gives.
    static RewardData rewardOf(const cfg_goldblack_exchange& offer);
    // Takes the entry's price, counts the purchase and pays its goods, which the reward dialog shows once they are
    // paid, and `exchanged` runs; gems that the server refuses stay owed. Nothing happens without an account and the
    // network, nor while the price falls short.
    void exchange(const cfg_goldblack_exchange& offer, Callback<> exchanged);
};
