#pragma once

#include "platform/core/Enum.h"

// The kind of a room, and the tab of the room list that shows it.
NAMED_ENUM(AncientType, RoomMain = 0, RoomTime = 1, RoomBranch = 2, RoomReward = 3, RoomFestival = 4);
