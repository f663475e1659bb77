#pragma once

#include "platform/core/Enum.h"

// What a task counts.
// clang-format off
NAMED_ENUM(TaskEventType,
    None = -1, ItemGot = 1, ItemCost = 2, FinishOrder = 3, ProductMapHas = 4, MergeCount = 5, AdCount = 6,
    BuilRoomStep = 7, CreateCount = 8);
// clang-format on
