#pragma once

#include <limits>
#include <vector>

#include "enums/ActivityState.h"
#include "platform/core/Fields.h"

// The running period of a timed activity. Times are local stamps.
struct ActivityDataBase {
    int64_t FIELD(aiLastRefreshTime);
    int64_t FIELD(startTime);
    int64_t FIELD(endTime);
    int FIELD(period, -1);
    int FIELD(score);
    bool FIELD(autoPop);
    ActivityState FIELD(state, ActivityState::NoStart);
};

// The week's tower challenge and its current run. The score is the best level reached.
struct TowerData : ActivityDataBase {
    std::vector<int> FIELD(_onceFinishLevels);
    // Orders finished on the current level.
    int FIELD(_finishOrder);
    // Past the top of the table, the level row that is played; else 0.
    int FIELD(_levelNowCfg);
    int FIELD(_levelNow, 1);
    int FIELD(_costSeconds);
    // The best time of a full clear, over all weeks.
    int FIELD(finishAllMinSeconds, std::numeric_limits<int>::max());
    bool FIELD(hasNewLevelRecord);
    bool FIELD(hasNewTimeRecord);
    bool FIELD(isFinishAllLevel);
    std::vector<int> FIELD(buffChoosedIds);
    std::vector<int> FIELD(stepRewardGot);
};
