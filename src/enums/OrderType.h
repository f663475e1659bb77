#pragma once

#include "platform/core/Enum.h"

// The kind of an order card. As an argument, `None` means every kind.
NAMED_ENUM(OrderType, None = -1, Order = 0, OrderAd = 1, OrderSpecial = 2, _OrderEventPre_invalid = 3, OrderOthers = 4);
