#pragma once

#include <vector>

#include "data/records/GiftData.h"

struct cf_gift;
struct cfbt_stores;

// Questions about the gift packs.
class GiftUtils {
public:
    // PENDING(offers): the gift row of that kind
    static const cf_gift* getConfigByGearType(GiftGearType /*gearType*/) { return nullptr; }
    // PENDING(offers): the running offers that the store lists, each with its store row
    static std::vector<std::pair<const cfbt_stores*, GiftData>> getShowStoreGift() { return {}; }
};
