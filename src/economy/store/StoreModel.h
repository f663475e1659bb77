#pragma once

#include <vector>

#include "enums/GiftGearType.h"
#include "enums/StoreType.h"

enum class BattleType : int;
struct GiftData;
struct cfbt_stores;
struct cfbt_storesEnergy;

// One row of the store's pay tab or energy tab.
struct StoreModel {
    // Gems and energy are sold side by side.
    static constexpr size_t COUNT_ROW_PER = 2;

    // The rows of a tab, in the order shown.
    static std::vector<StoreModel> createDatas(BattleType battleType, StoreType type);
    static StoreModel ofOffer(const cfbt_stores& cfg, const GiftData& offer);

    StoreType type = StoreType::Pay;
    std::vector<const cfbt_stores*> cfgList;
    std::vector<const cfbt_storesEnergy*> cfgEnergyList;

    // The gift offer that the row shows, if any, and the local stamp at which that ends, if ever.
    GiftGearType giftGearType = GiftGearType::Invalid;
    int giftId = 0;
    int64_t timestamp = 0;
};
