#pragma once

#include "platform/core/Enum.h"

// Currencies and everything else that the player holds as a count. Saves are keyed by these names.
// clang-format off
NAMED_ENUM(MyItemType,
    INVALID = -1, Gold = 1, Gems = 2, Star = 3, Energy = 4, AdFree = 5, Slot = 6, EnergyExtra = 7,
    FoodTowerDrawCount = 8, CollectRankFinishCount = 9, BagExtraSlot = 10, OrderEventPre = 11, Egg = 12,
    EnergyInfinite = 13, EnergyExtraInfinite = 14, Gold2 = 15, GoldBlack = 16, WishingCoin = 17, WishingTicket = 18,
    WishingValue = 19, TowerCoin = 20, MaxEnergyLimit = 101, BagCell = 102, SpecialOrderTime = 103, Room = 104,
    GoldPassName = 105, DecorateReward = 106, GoldPassGoldAddition = 107, GoldPassExpAddition = 108,
    GoldBattlePass = 200, TimeBattlePass = 201, WeeklyCard = 202, SuperWeeklyCard = 203, WishingPass = 204,
    _BuffStart = 300, BuffCreatorCdLess = 301, BuffMergeDoubleProduct = 302, BuffMergeProductHigher = 303,
    BuffClickDoubleProduct = 304, _BuffEnd = 305, CollectItem501 = 501, CollectItem502, CollectItem503,
    CollectItem504, CollectItem505, CollectItem506, CollectItem507, CollectItem508, CollectItem509, CollectItem510,
    CollectItem511, CollectItem512, CollectItem513, CollectItem514, CollectItem515, CollectItem516, CollectItem517,
    CollectItem518, CollectItem519, CollectItem520, CollectItem521, CollectItem522, CollectItem523, CollectItem524,
    CollectItem525, CollectItem526, CollectItem527, CollectItem528, CollectItem529, CollectItem530);
// clang-format on

// For a room or a decoration, a reward's count is the id of the thing given.
constexpr bool countIsId(MyItemType kind) {
    return kind == MyItemType::Room || kind == MyItemType::DecorateReward;
}

// Where a decoration goes. Its id reads room, step and decoration number, the last two in two digits each.
struct DecorationPlace {
    int room, step, choice;
};
constexpr DecorationPlace decorationPlace(int decorateId) {
    return {decorateId / 10000, decorateId / 100 % 100, decorateId % 100};
}
