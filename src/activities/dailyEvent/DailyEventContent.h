#pragma once

#include "board/live/BattleEntityBase.h"

// Shows the daily event on its board.
class DailyEventContent : public BattleEntityBase {
public:
    // PENDING(activities): follow the board's manager and show the event (its place is in screens/board/battle.xml)
    void init() {}
    void refresh() {}
};
