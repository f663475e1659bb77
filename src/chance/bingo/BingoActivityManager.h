#pragma once

#include "framework/singleton/GSingleton.h"

// Runs the bingo card.
class BingoActivityManager : public GSingleton<BingoActivityManager> {
public:
    void setup() override {}

    // PENDING(chance): follow the activity's schedule
    void refresh(bool /*forcePop*/) {}
};
