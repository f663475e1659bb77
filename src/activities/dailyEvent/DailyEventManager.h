#pragma once

#include "board/live/BattleManagerBase.h"

// Runs the daily event of one board.
class DailyEventManager : public BattleManagerBase {
public:
    using BattleManagerBase::BattleManagerBase;

    // PENDING(activities): read the board's event, or draw a new one
    void refresh() {}
};
