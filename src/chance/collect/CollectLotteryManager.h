#pragma once

#include "framework/singleton/GSingleton.h"

// Runs the collect lottery.
class CollectLotteryManager : public GSingleton<CollectLotteryManager> {
public:
    void setup() override {}

    // PENDING(chance): follow the activity's schedule
    void refresh(bool /*forcePop*/) {}
};
