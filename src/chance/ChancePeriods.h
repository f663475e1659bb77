#pragma once

#include <string>
#include <string_view>

#include "platform/core/OrderedMap.h"

namespace DataCenter {
class IPeriodActivity;
}

// What the card games that run in periods share: a period row names its days as "start-end".
namespace ChancePeriods {

// Stores the period's first midnight and the midnight after its last day. A range that is not two dates joined
// by "-" is logged after `complaint`, and the stored times stay.
void RefreshTime(DataCenter::IPeriodActivity& save, const std::string& openTime, std::string_view complaint);

bool IsLevelReached(int openLevel);
// Whether the saved period runs on: its row is there (its days are stored again from it), the player has the level,
// and its last day has not passed. `openTime` is the row's range, null when the row has gone.
bool RunsOn(DataCenter::IPeriodActivity& save, const std::string* openTime, int openLevel, std::string_view complaint);
// Whether today lies in the "start-end" range, both days included.
bool isOpenToday(const std::string& openTime);

// The key of the first row, in table order, whose days hold today, for a player of that level; -1 for none.
template <class Row>
int FirstOpenPeriod(const OrderedMap<int, Row>& rows, int openLevel) {
    if (!IsLevelReached(openLevel)) return -1;
    for (const auto& [key, row] : rows) {
        if (isOpenToday(row.OpenTime)) return key;
    }
    return -1;
}

// Whether the prize is a room that the player has as a reward already, or a decoration that is unlocked or waiting.
bool IsOwnedPrize(bool isMyItem, int rewardId, int rewardNum);

}  // namespace ChancePeriods
