/*
 * Picks the row of a board's daily event table that an event is made from, and finds it again
 * later by id. Rows whose time window is open now go round in turn by the caller's running index,
 * and otherwise the choice is random. Neither function keeps state of its own, so the turn lives
 * in the index passed in.
 */
#include "activities/dailyEvent/DailyEventUtils.h"

#include <algorithm>

#include "config/queries/BtConfigManager.h"
#include "config/rows/ActivityRows.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace DailyEventUtils {

const cf_dailyEventLib* getConfig(BattleType battleType, DailyEventType dailyEventType, int& dateIndex) {
    const auto& rows = BtConfigManager::GetCf_dailyEventLib(battleType);
    if (rows.empty()) {
        Log::error("no config in BattleType: {} type: {}", enumName(battleType), enumName(dailyEventType));
        return nullptr;
    }
    // A row whose window is open goes into the dated list whatever its type.
    std::vector<const cf_dailyEventLib*> dated, typed;
    for (const cf_dailyEventLib* row : rows) {
        if (!row->openTime.empty() && GUtils::IsValidTime(row->openTime)) {
            dated.push_back(row);
        } else if (row->type == static_cast<int>(dailyEventType)) {
            typed.push_back(row);
        }
    }
    Random& random = Random::shared();
    if (dailyEventType == DailyEventType::Special || dated.empty()) {
        if (typed.empty()) {
            Log::error("no find fit config in BattleType: {} type: {}", enumName(battleType), enumName(dailyEventType));
            return random.pick(rows);
        }
        if (dailyEventType == DailyEventType::Normal) dateIndex = 0;
        return random.pick(typed);
    }
    // Rows of equal sortId keep their table order, so the turns stay the same from call to call.
    std::ranges::stable_sort(dated, {}, &cf_dailyEventLib::sortId);
    // With three dated rows, an index of 2 returns the last and leaves 3, and the next call finds
    // 3 out of range and starts again at row 0, leaving 1.
    const int index = dateIndex >= 0 && dateIndex < std::ssize(dated) ? dateIndex : 0;
    dateIndex = index + 1;
    return dated[index];
}

const cf_dailyEventLib* getConfigById(BattleType battleType, int id) {
    const auto& rows = BtConfigManager::GetCf_dailyEventLib(battleType);
    if (rows.empty()) {
        Log::debug("no config in BattleType: {}", enumName(battleType));
        return nullptr;
    }
    for (const cf_dailyEventLib* row : rows) {
        if (row->id == id) return row;
    }
    // An id no longer in the table still gives a row, so null means that the board has no rows at
    // all.
    return rows.front();
}

}  // namespace DailyEventUtils
