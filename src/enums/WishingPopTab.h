#pragma once

#include "platform/core/Enum.h"

// The tabs of the wishing window.
NAMED_ENUM(WishingPopTab, WishingPool = 0, WishingPass = 1);
