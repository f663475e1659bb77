#pragma once

#include "platform/core/Enum.h"

// The pages of the bag: for any item, for generators, and for what is given out again.
NAMED_ENUM(BagType, Common = 1, Creator = 2, ReCreator = 3);
