#pragma once

#include "enums/MyItemType.h"
#include "framework/singleton/Singleton.h"
#include "platform/core/Callback.h"
#include "platform/core/Geometry.h"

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
    // Sells the row's goods at its price of the moment, in gems or gold or for an advert: takes it, pays the goods
    // (products to the desk of their board), raises their flight from `from` and counts the purchase. `bought` runs
    // then; nothing happens while the price falls short, nor for an advert without an account and the network. By the
    // time that an advert ends, the store may be gone.
    void Buy(const cfbt_storesEnergy& config, Vec2 from, Callback<> bought);
    // The energy dialog's two offers of energy of that kind: for gems at the price of the dialog's row, or for an
    // advert. Each takes its price, pays the energy, raises its flight from `from` and `bought` runs; nothing happens
    // while the gems fall short. By the time that an advert ends, the dialog may be gone.
    void BuyEnergy(MyItemType kind, Vec2 from, Callback<> bought);
    void WatchForEnergy(MyItemType kind, Vec2 from, Callback<> watched);
    // Forgets yesterday's purchases, but not the waits after them.
    void CheckClearToDayData();
};
