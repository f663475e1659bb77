#pragma once

#include "orders/special/RoleState.h"

struct OrderData;
struct cfbt_orderSpecial;

// The prizes of special orders, of which each mood has its own list.
class OrderSpecialGetRewardUtils {
public:
    static bool hasGearRewards(const cfbt_orderSpecial& cfg);
    // Draws the order's reward row, unless it has one. True when it did.
    static bool SetGearRewardId(RoleState roleState, OrderData& data, const cfbt_orderSpecial& cfg);
};
