#pragma once

#include "platform/core/Enum.h"

// Where the leftover rewards in a mail came from; its title and body depend on this.
// clang-format off
NAMED_ENUM(EmailRewardActivityType,
    Server = 0, TimeBattlePass = 1, GoldBattlePass = 2, OrderRank = 3, StarCollectRank = 4, DailyTaskReward = 5,
    DailyEvent = 6, WeeklyCardReward = 7, GoldBlackEnd = 8, WishActivityEnd = 9, WishPassEnd = 10);
// clang-format on
