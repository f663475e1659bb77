#pragma once

#include "platform/core/Enum.h"

// How an order day was planned. A board without a day yet holds 0.
NAMED_ENUM(DayOrderType, Sort = 1, Random = 2, Story = 3, Event = 4);
