#pragma once

#include <vector>

#include "enums/BattleType.h"
#include "platform/core/OrderedMap.h"

struct cf_ancient_step;
struct cf_ancients;

// What the tables say of the rooms of a board.
class RoomTables {
public:
    // By step number, in the order of the table.
    using StepRows = OrderedMap<int, const cf_ancient_step*>;

    // Null, and logged, for a room that the board does not have.
    static const cf_ancients* getAncientCfg(BattleType battleType, int ancientId);
    // The board's highest room id. Both ids are -1 for a board without rooms.
    static int getAncientMax(BattleType battleType, int& minId);
    static int getAncientMax(BattleType battleType);
    static int getGroupMax(BattleType battleType, int ancientId);
    static bool hasRoom(BattleType battleType);
    // The main board for an unknown room.
    static BattleType GetBattleTypeByAncientId(int ancientId);

    // An unknown step is logged and gives the board's first one, if it has any.
    static const cf_ancient_step* getStepCfg(BattleType battleType, int ancientId, int step);
    static std::vector<int> getGroupSteps(BattleType battleType, int ancientId, int group);
    static StepRows GetStepCfgAll(BattleType battleType, int ancientId);
    static StepRows GetNormalStepCfgAll(BattleType battleType, int ancientId);
    static StepRows GetExtraStepCfgAll(BattleType battleType, int ancientId);
    // Whether the step is an extra one, which only a reward decoration opens.
    static bool IsSpecialDecorate(BattleType battleType, int ancientId, int step);
};
