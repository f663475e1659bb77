#pragma once

#include "platform/core/Enum.h"

// The tabs of the store.
NAMED_ENUM(StoreType, Pay = 0, Energy = 1, Item = 2, Exchange = 3);
