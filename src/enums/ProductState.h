#pragma once

#include "platform/core/Enum.h"

// How an item presents itself on its tile.
NAMED_ENUM(ProductState, Open = 1, Cobweb = 2, Box = 3, Bubble = 4, BubbleAd = 5);
