#pragma once

#include "platform/core/Fields.h"

// One of the day's order tasks.
struct DailyTaskConfigData {
    int FIELD(DayIndex);
    int FIELD(TaskType);
    // Counts from 1.
    int FIELD(TaskIndex);
    // The orders that it asks for beyond the tasks before it.
    int FIELD(TaskCount);
    int FIELD(RewardId);
    // The day's final reward; only the first task's counts.
    int FIELD(OtherRewardId);
};
