#pragma once

#include "platform/core/Enum.h"

// What the ids of a wishing prize pool stand for.
// clang-format off
NAMED_ENUM(WishingRewardType,
    ItemType = 1, Product = 2, ProductCreateGoods = 3, ProductCreator = 4, Room = 5, Decorate = 6);
// clang-format on
