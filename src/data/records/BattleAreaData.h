#pragma once

#include "enums/BattleType.h"
#include "platform/core/Fields.h"

// A board that is available to the player.
struct BattleAreaData {
    // The board's area row.
    int FIELD(id);
    BattleType FIELD(battleType);
    bool FIELD(_isForever);
    // The local stamp at which the board ends.
    int64_t FIELD(_timestamp);
    // Whether the rotation opened the board again, rather than its own dates.
    bool FIELD(_isTimeSceneReopen);
};
