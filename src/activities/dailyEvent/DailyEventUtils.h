#pragma once

#include "data/records/TaskEventData.h"

struct cf_dailyEventLib;

// Chooses a board's daily events from its rows.
namespace DailyEventUtils {

// A dated row takes its turn by `sortId`, moving `dateIndex` on; other kinds are drawn from the rows of that kind.
const cf_dailyEventLib* getConfig(BattleType battleType, DailyEventType dailyEventType, int& dateIndex);
// The board's row of that id, or else its first.
const cf_dailyEventLib* getConfigById(BattleType battleType, int id);

}  // namespace DailyEventUtils
