#pragma once

#include "framework/singleton/Singleton.h"

struct cfbt_storesEnergy;

enum class StoreEnergyBuyType : int { Gems = 1, Ad = 2, Gold = 3 };

// The prices, daily limits and waits of everything that the energy store sells.
class StoreEnergyBuyManager : public Velmo::Singleton::Singleton<StoreEnergyBuyManager> {
public:
    // The row that the energy dialog sells; null when there is none.
    const cfbt_storesEnergy* GetStoreEnergyConfig() const;
    // It climbs with each purchase of the day.
    int GetBuyEnergyPrice(const cfbt_storesEnergy& config) const;
    // Whether the row must wait, after a purchase or for the next day, and for how many seconds.
    bool IsEnterCdTime(const cfbt_storesEnergy& config, int64_t& cdTime) const;
    void OnEnergyBuyFinished(const cfbt_storesEnergy& config);
    // Forgets yesterday's purchases, but not the waits after them.
    void CheckClearToDayData();
};
