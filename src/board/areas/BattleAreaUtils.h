#pragma once

#include "config/queries/BoardTables.h"

// Questions about the boards that the player has, beside those about the table of boards.
class BattleAreaUtils : public BoardTables {
public:
    static int GetUnlockedBranchBattleCount();
};
