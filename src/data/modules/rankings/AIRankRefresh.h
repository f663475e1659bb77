#pragma once

#include "data/records/RankingRecords.h"
#include "data/store/Saved.h"

namespace DataCenter {

class IAIRankRefresh : public AbsDataModel {
public:
    SavedMap<AIRankRefreshType, int> TargetScores{this, "targetScores", Save, Remote};
};

// The scores that simulated opponents steer toward.
class AIRankRefresh final : public IAIRankRefresh {};

}  // namespace DataCenter
