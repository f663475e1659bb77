#pragma once

#include "platform/core/Enum.h"

// Where a timed activity stands. `Ending`: the period is over and its end has not been handled yet.
NAMED_ENUM(ActivityState, During = 1, NoStart = 2, Ending = 3);
