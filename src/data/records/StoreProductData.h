#pragma once

#include <memory>
#include <vector>

#include "enums/BattleType.h"
#include "platform/core/Fields.h"

// One cell of a product shop. It is paid with gold unless it says gems or an ad.
struct StoreProductData {
    int FIELD(index);
    int FIELD(_line);
    int FIELD(productId);
    // How many are left.
    int FIELD(count);
    int FIELD(goldPrice);
    bool FIELD(useGems);
    bool FIELD(useAd);
    float FIELD(percent);
    BattleType FIELD(battleType);
};

// The product shop of one board.
struct StoreProductInfo {
    std::vector<std::shared_ptr<StoreProductData>> FIELD(Products);
    // When it was last restocked for free.
    int FIELD(DayOfYear);
    int FIELD(GemsRefreshDayCount);
};
