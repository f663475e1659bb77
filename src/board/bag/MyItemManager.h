#pragma once

#include "enums/BagType.h"

struct cfbt_orderSpecial;

// The limits that the gold pass raises.
class MyItemManager {
public:
    // The slots that are open, and the most that can be. Every kind but `Creator` means the ordinary bag.
    static int getBagSlotNow(BagType kind);
    static int getBagSlotMax(BagType kind);
    // In seconds.
    static int getSpecialOrderTime(const cfbt_orderSpecial& cfg);
    // Energy regenerates up to this.
    static int getMaxRecoverEnergy();
};
