#pragma once

#include "platform/core/Enum.h"

// Where an item lives.
NAMED_ENUM(ProductPutState, Map = 1, Bag = 2, Desk = 3, BagReissue = 4);
