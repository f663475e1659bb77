#pragma once

#include <cstdint>

#include "framework/singleton/MonoSingleton.h"

// Restocks the gold-black shop.
class GoldBlackExchangeManager : public Velmo::Singleton::MonoSingleton<GoldBlackExchangeManager> {
public:
    // Forgets the purchases once the period is over. The next period counts from that day.
    void RefreshGoldBlackExchangeTimeData();
    // The local stamp at which the period is over.
    static int64_t nextRefreshTime();
};
