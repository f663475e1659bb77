/*
 * Picks rows from the quest table: one lookup finds the next quest that may open, the other finds
 * the row behind a stored id. Both scan in table order and return pointers into the config table,
 * so the caller owns nothing.
 */
#include "activities/creatorGet/CreatorGetUtils.h"

#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "data/DB.h"
#include "data/modules/activities/CreatorGet.h"
#include "data/modules/board/Products.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Log.h"

namespace CreatorGetUtils {

namespace {

// "line|generator": the quest is offered only while the main board's generator of that line is below the one named.
bool belowLimit(const std::string& productLineLimit) {
    if (productLineLimit.empty()) return true;
    const std::vector<int> parts = GUtils::SplitStringToIntList(productLineLimit, '|');
    if (parts.size() != 2) return false;
    const int* reached = DB::Products().getProductCreatorIds(BattleType::battle).find(parts[0]);
    return !reached || *reached < parts[1];
}

}  // namespace

const cf_creatorGet* getOneOpenConfig() {
    const auto& finished = DB::CreatorGet().FinishIds;
    for (const cf_creatorGet& row : DataCfg::cf_creatorGets()) {
        if (row.JudgeUnlockCondition() && !finished.Contains(row.id) && belowLimit(row.productLineLimit)) return &row;
    }
    return nullptr;
}

const cf_creatorGet* getConfigById(int id) {
    const auto& rows = DataCfg::cf_creatorGets();
    for (const cf_creatorGet& row : rows) {
        if (row.id == id) return &row;
    }
    Log::error("no find this id: {}", id);
    return rows.empty() ? nullptr : &*rows.begin();
}

}  // namespace CreatorGetUtils
