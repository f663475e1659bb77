#pragma once

#include "platform/core/Enum.h"

// The kind of a board. The main board and the branch boards are `Level`.
NAMED_ENUM(BattlePropertyType, Any = -1, Time = 0, Level = 1, GoldBlack = 2, Tower = 3);
