#pragma once

#include "platform/core/Fields.h"

// How an energy entry of the store has been bought today.
struct StoreEnergyBuyInfo {
    int FIELD(ToDayBuyCount);
    // The local stamp before which it cannot be bought again, or 0.
    int64_t FIELD(NextBuyTime);
};
