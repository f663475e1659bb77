#pragma once

#include "platform/core/Enum.h"

// Whether a cell of the lottery board has been opened.
NAMED_ENUM(CollectLotteryItemStatus, Normal = 0, Open = 1);
