/*
 * Counts the listed boards whose row is of the `Level` kind, leaving out the main board and
 * records that have no row.
 */
#include "board/areas/BattleAreaUtils.h"

#include <algorithm>

#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"

int BattleAreaUtils::GetUnlockedBranchBattleCount() {
    return static_cast<int>(std::ranges::count_if(DB::BattleArea().Datas, [](const auto& data) {
        const cfbt_battleArea* cfg = getCfgById(data->id);
        return cfg && cfg->battleType != BattleType::battle && cfg->battlePropertyType == BattlePropertyType::Level;
    }));
}
