#pragma once

#include "config/enums/MyItemType.h"
#include "framework/singleton/GSingleton.h"

// Runs the ranking for items collected on the time boards.
class CollectRankingActivityMgr : public GSingleton<CollectRankingActivityMgr> {
public:
    void setup() override {}

    // PENDING(rankings): the period, its kind of item and the player's count
    bool IsActivityOpen() const { return false; }
    MyItemType GetCurrentCollectType() const { return MyItemType::INVALID; }
    int GetCollectRankNum() const { return 0; }
    int CollectedCount() const { return 0; }
    void SetFinishCount(int /*count*/, bool /*isClear*/) {}
    // PENDING(rankings): announce the start or the result
    void TryPop() {}
};
