#pragma once

#include "platform/core/Enum.h"

// The chance games that share the "Scratch" analytics events.
NAMED_ENUM(ScratchType, Bingo = 0, CollectExchange = 1, CollectLottery = 2);
