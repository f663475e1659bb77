#pragma once

#include "platform/core/Enum.h"

// The passes. `MainPass` is the gold pass.
NAMED_ENUM(BattlePassType, TimePass = 0, MainPass = 1, WishingPass = 2, Invalid = 999);
