#pragma once

#include "platform/core/Enum.h"

// What a prop item does.
// clang-format off
NAMED_ENUM(ProductPropType,
    Split = 1, TimeSpeed = 2, Lollipop = 3, MergeAll = 4, MergeAllGoldBlack = 5, TimeSpeedOnlyOne = 6,
    OrderByStep = 7, Hammer = 8, Back = 99, Door = 100, INVALID = 999);
// clang-format on
