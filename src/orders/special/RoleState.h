#pragma once

#include "platform/core/Enum.h"

// The mood of a special customer. The names are those of the figure's clips, and go to analytics.
NAMED_ENUM(RoleState, happy = 0, unhappy = 1, angry = 2, unFinish = 3);
