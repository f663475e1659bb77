#pragma once

#include "platform/core/Enum.h"

// Whether a reward is a count that the player holds or an item for the board.
NAMED_ENUM(RewardType, MyItem = 0, Product = 1);
