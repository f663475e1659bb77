#pragma once

#include "framework/singleton/GSingleton.h"

enum class OrderType : int;

// Runs the weekly order ranking.
class StarRankingActivityMgr : public GSingleton<StarRankingActivityMgr> {
public:
    void setup() override {}

    // PENDING(rankings): add the order's score while the ranking runs
    void SetFinishOrder(OrderType /*orderType*/, int /*count*/, bool /*isTest*/) {}
    // PENDING(rankings): follow the week, and announce its start or its result
    void refresh(bool /*isClick*/) {}
    // PENDING(rankings): the player's place
    int GetPlayerRankNum() const { return 0; }
};
