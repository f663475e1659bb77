#pragma once

#include "platform/core/Enum.h"

// The kind of a store entry, which decides what buying it grants.
// clang-format off
NAMED_ENUM(IapGiftType,
    Gems = 1, AdFree = 2, StoreGift = 3, AutoPop = 4, SelfChoose = 5, GoldPig = 6, GoldPass = 7, Branch = 8,
    DiscountTurnTable = 9, TimePass = 10, CreatorGift = 11, WeeklyCard = 12, SuperWeeklyCard = 13, WishingPass = 14,
    WishingGift = 15);
// clang-format on
