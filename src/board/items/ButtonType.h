#pragma once

#include "platform/core/Enum.h"

// The action that the operation bar offers for an item. `_info` is only for the tutorial to point at.
NAMED_ENUM(ButtonType, sell = 1, TimeSpeed = 2, unlockBubble = 3, unlockBox = 4, ad = 5, unCover = 6, recall = 7,
           speedAndAd = 8, goldBlackTake = 9, _info = 99, none = 999);
