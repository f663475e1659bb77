/*
 * Works out each limit as a base from the save, the tables or the order's row, plus what the pass
 * adds. The creator bag gets nothing from the pass.
 */
#include "board/bag/MyItemManager.h"

#include "config/cf_const.h"
#include "config/rows/OrderRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "data/modules/board/Battle.h"
#include "data/player/User.h"

namespace {

constexpr int passBagSlots = 5;
constexpr int passOrderMinutes = 10;
constexpr int passEnergy = 100;
constexpr int secondsPerMinute = 60;

// The pass grants its privileges as items. One that was bought without them still gives the usual amount.
int privilege(MyItemType kind, int usualAmount) {
    // The usual amount replaces a missing item and is not added to a held one: with the pass
    // bought, 0 bag cells count as 5, but 3 stay 3.
    const int held = DB::User().getItem(kind);
    return held == 0 && DB::Pass().isBuy() ? usualAmount : held;
}

}  // namespace

int MyItemManager::getBagSlotNow(BagType kind) {
    if (kind == BagType::Creator) return DB::Battle().BagCreatorSlot;
    return privilege(MyItemType::BagCell, passBagSlots) + DB::Battle().BagSlot;
}

int MyItemManager::getBagSlotMax(BagType kind) {
    if (kind == BagType::Creator) return cf_const::values().bagCreatorSlotMax;
    // `BagExtraSlot` raises only the maximum, not the slots that are open now.
    return privilege(MyItemType::BagCell, passBagSlots) + DB::User().getItem(MyItemType::BagExtraSlot) +
           cf_const::values().bagSlotMax;
}

int MyItemManager::getSpecialOrderTime(const cfbt_orderSpecial& cfg) {
    // An order of 30 minutes with a privilege of 10 lasts 2400 seconds.
    return (privilege(MyItemType::SpecialOrderTime, passOrderMinutes) + cfg.timeMin) * secondsPerMinute;
}

int MyItemManager::getMaxRecoverEnergy() {
    return privilege(MyItemType::MaxEnergyLimit, passEnergy) + cf_const::values().energeMaxTimeRecover;
}
