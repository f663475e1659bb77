/*
 * Looks up rooms and their decoration steps for one board. Almost all questions go through the
 * views of `BtConfigManager`, whose step view also holds the rows shared by all boards. A step
 * belongs to a room by `ancientId`, and the room's `maxStep` divides normal steps from extra ones.
 */
#include "config/queries/RoomTables.h"

#include <algorithm>

#include "config/DataCfg.h"
#include "config/queries/BtConfigManager.h"
#include "config/rows/RoomRows.h"
#include "platform/core/Log.h"

namespace {

RoomTables::StepRows stepsWhere(BattleType battleType, int ancientId, auto isWanted) {
    RoomTables::StepRows steps;
    for (const cf_ancient_step* row : BtConfigManager::GetCf_ancient_step(battleType)) {
        // `set` lets a later row for the same step replace an earlier one, which matches the
        // backward search in `getStepCfg`.
        if (row->ancientId == ancientId && isWanted(row->step)) steps.set(row->step, row);
    }
    return steps;
}

}  // namespace

const cf_ancients* RoomTables::getAncientCfg(BattleType battleType, int ancientId) {
    const cf_ancients* cfg = BtConfigManager::GetCf_ancients(battleType).valueOr(ancientId);
    if (!cfg) Log::error("{} getAncientCfg no data ancientId:{}", battleType, ancientId);
    return cfg;
}

// The ids come in the order of the file, not sorted, so both ends have to be searched for. `minId`
// is written on every path.
int RoomTables::getAncientMax(BattleType battleType, int& minId) {
    const std::vector<int> ids = BtConfigManager::GetCf_ancients(battleType).keys();
    minId = ids.empty() ? -1 : std::ranges::min(ids);
    return ids.empty() ? -1 : std::ranges::max(ids);
}

int RoomTables::getAncientMax(BattleType battleType) {
    int minId = 0;
    return getAncientMax(battleType, minId);
}

int RoomTables::getGroupMax(BattleType battleType, int ancientId) {
    const cf_ancients* cfg = getAncientCfg(battleType, ancientId);
    return cfg ? cfg->maxGroup : 0;
}

bool RoomTables::hasRoom(BattleType battleType) {
    return !BtConfigManager::GetCf_ancients(battleType).empty();
}

// Reads the whole table, since the board is what is being looked for. If two boards use the same
// room id, the first row decides.
BattleType RoomTables::GetBattleTypeByAncientId(int ancientId) {
    for (const cf_ancients& room : DataCfg::cf_ancientss()) {
        if (room.id == ancientId) return room.battleType;
    }
    Log::error("无法找到ancientId : {0}", ancientId);
    return BattleType::battle;
}

// Searches from the back, so the last of several matching rows wins.
const cf_ancient_step* RoomTables::getStepCfg(BattleType battleType, int ancientId, int step) {
    const auto& rows = BtConfigManager::GetCf_ancient_step(battleType);
    const auto found = std::find_if(rows.rbegin(), rows.rend(), [&](const cf_ancient_step* row) {
        return row->ancientId == ancientId && row->step == step;
    });
    if (found != rows.rend()) return *found;
    Log::error("getStepCfg no cfg ancientId: {0} step: {1}", ancientId, step);
    // This row may belong to another room, so a caller that depends on the room must compare
    // `ancientId`. Null means that the board has no steps at all.
    return rows.empty() ? nullptr : rows.front();
}

// Keeps the order of the table and repeats a step that has several rows.
std::vector<int> RoomTables::getGroupSteps(BattleType battleType, int ancientId, int group) {
    std::vector<int> steps;
    for (const cf_ancient_step* row : BtConfigManager::GetCf_ancient_step(battleType)) {
        if (row->ancientId == ancientId && row->group == group) steps.push_back(row->step);
    }
    return steps;
}

RoomTables::StepRows RoomTables::GetStepCfgAll(BattleType battleType, int ancientId) {
    return stepsWhere(battleType, ancientId, [](int) { return true; });
}

// Together with `GetExtraStepCfgAll` this splits the room's rows in two. For an unknown room every
// row counts as normal, and each one logs the missing room.
RoomTables::StepRows RoomTables::GetNormalStepCfgAll(BattleType battleType, int ancientId) {
    return stepsWhere(battleType, ancientId, [&](int step) { return !IsSpecialDecorate(battleType, ancientId, step); });
}

RoomTables::StepRows RoomTables::GetExtraStepCfgAll(BattleType battleType, int ancientId) {
    return stepsWhere(battleType, ancientId, [&](int step) { return IsSpecialDecorate(battleType, ancientId, step); });
}

bool RoomTables::IsSpecialDecorate(BattleType battleType, int ancientId, int step) {
    const cf_ancients* cfg = getAncientCfg(battleType, ancientId);
    // With a `maxStep` of 12, step 12 is normal and step 13 is extra.
    return cfg && step > cfg->maxStep;
}
