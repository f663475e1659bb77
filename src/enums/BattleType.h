#pragma once

#include "platform/core/Enum.h"

// Names a board. The negative members are not boards but kinds of board. Saves are keyed by these names. The side
// boards are numbered: battleCopy1 to battleCopy100, tower201 to tower300 and battleReward1001 to battleReward1100.
NAMED_ENUM(BattleType, goldBlack = -4, battleAndBranchBattle = -3, timeBattle = -2, anyBattle = -1, battle = 0,
           NAMED_HUNDRED(battleCopy, battleCopy, battleCopy100, 1), NAMED_HUNDRED(tower20, tower2, tower300, 201),
           NAMED_HUNDRED(battleReward100, battleReward10, battleReward1100, 1001));
