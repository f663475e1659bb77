#pragma once

#include <vector>

#include "config/enums/BattleType.h"

struct cf_ancient_step;
struct cf_ancients;

// Questions about the room tables of a board.
class AncientUtils {
public:
    // Null, and logged, for a room that the board does not have.
    static const cf_ancients* getAncientCfg(BattleType battleType, int ancientId);
    // The board's highest room id. Both ids are -1 for a board without rooms.
    static int getAncientMax(BattleType battleType, int& minId);
    // An unknown step is logged and gives the board's first one, if it has any.
    static const cf_ancient_step* getStepCfg(BattleType battleType, int ancientId, int step);
    static std::vector<int> getGroupSteps(BattleType battleType, int ancientId, int group);
};
