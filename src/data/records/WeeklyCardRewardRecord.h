#pragma once

#include "platform/core/Fields.h"

struct WeeklyCardDayRecord {
    int FIELD(RewardID);
};

// The claimed days of a weekly card. Day 0 is the day on which it was activated.
struct WeeklyCardRewardRecord {
    OrderedMap<int, WeeklyCardDayRecord> FIELD(RecordDict);
};
