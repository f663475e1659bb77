#pragma once

#include "framework/singleton/GSingleton.h"

// Runs the ranking by gold-black score.
class RankGoldBlackScoreMgr : public GSingleton<RankGoldBlackScoreMgr> {
public:
    void setup() override {}

    // PENDING(rankings): follow the period, and announce its start or its result
    void refresh() {}
};
