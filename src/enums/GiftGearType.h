#pragma once

#include "platform/core/Enum.h"

// What brings a gift pack on offer.
// clang-format off
NAMED_ENUM(GiftGearType,
    Invalid = -1, AutoHighValue = 1, AutoLowValue = 2, ConditionCommon = 3, ConditionGems = 4, ConditionEnergy = 5,
    ConditionAdsFree = 6, ConditionMerge = 7, ConditionRoom = 8, ConditionGemsLater = 9, ConditionDirectEnergy = 10,
    ConditionBagSlots = 11, ConditionAdsOneOutOfThree = 12, ConditionBranch = 13, WishingGift = 14,
    AutoLevelChoose = 200);
// clang-format on
