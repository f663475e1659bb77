#pragma once

#include "platform/core/Enum.h"

// How a decoration is obtained.
NAMED_ENUM(DecorateUnlockType, Free = 0, AD = 1, Gem = 2, Coin = 3, Gift = 4, Pass = 5, SpecialPass = 6);
