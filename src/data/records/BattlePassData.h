#pragma once

#include <string>
#include <vector>

#include "enums/ActivityState.h"
#include "enums/BattlePassType.h"
#include "platform/core/Fields.h"

// The running period of one level pass.
struct BattlePassData {
    int FIELD(id);
    int64_t FIELD(startTime);
    int64_t FIELD(endTime);
    BattlePassType FIELD(battlePassType, BattlePassType::Invalid);
    ActivityState FIELD(state, ActivityState::NoStart);
    // Within the current level.
    int FIELD(exp);
    int FIELD(level);
    bool FIELD(isBuy);
    // The levels whose rewards were claimed.
    std::vector<int> FIELD(freeLevelRewards);
    std::vector<int> FIELD(paidLevelRewards);
    std::string FIELD(buyRewardRecord);
    bool FIELD(isAutoEjected);

    void clearData() { *this = BattlePassData(); }
};
