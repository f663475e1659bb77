#pragma once

#include "config/DataCfg.h"

struct OrderData;

// Picks the order rows that apply on a board. A missing row is replaced by the nearest one; only a board that has
// no rows of the kind at all throws.
class CfgOrderUtils {
public:
    struct DayRange {
        int minDay;
        int maxDay;
    };

    // The first and the last day that the board has a plan for.
    static DayRange checkDay(BattleType battleType);
    // The last day's plan serves all later days.
    static const cfbt_orderDays& getOrderDay(BattleType battleType, int day);
    // The row for the player's level.
    static const cfbt_orderQuality& getOrderQuality(BattleType battleType, int quality);
    // The row for how far the player has merged the line's generator.
    static const cfbt_orderQualityCreator& getOrderQualityCreator(BattleType battleType, int lineId, int quality);

    // On an event day these two give the event's rows, or null.
    // An order whose customer is gone is given another, and saved.
    static const cfbt_orderSpecial* getOrderSpecialByData(BattleType battleType, OrderData& data);
    static const cfbt_orderRolesProducts* getOrderRoleProduct(BattleType battleType, int roleId);
};
