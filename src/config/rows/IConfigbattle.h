#pragma once

#include "enums/BattleType.h"
#include "platform/core/Fields.h"

// The columns of a row that belongs to a board. `BtConfigManager` gives the rows of one board.
struct IConfigbattle {
    int FIELD(id);
    BattleType FIELD(battleType);

    int getId() const { return id; }
    BattleType getBattleType() const { return battleType; }
};
