#pragma once

#include "platform/core/Enum.h"

// Whether an order event comes in its fixed turn or is drawn.
NAMED_ENUM(OrderEventType, Sort = 1, Random = 2);
