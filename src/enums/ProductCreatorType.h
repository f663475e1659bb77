#pragma once

#include "platform/core/Enum.h"

// The kind of a generator. `Box`, `BoxCreator` and `BoxGoldBlack` are chests.
// clang-format off
NAMED_ENUM(ProductCreatorType,
    Click = 1, Auto = 2, Box = 3, BoxMaterials = 4, BoxCreator = 5, BoxGoldBlack = 6, INVALID = 999);
// clang-format on
