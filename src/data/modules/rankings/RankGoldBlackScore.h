#pragma once

#include <memory>

#include "data/records/RankingRecords.h"
#include "data/store/Saved.h"

namespace DataCenter {

class IRankGoldBlackScore : public AbsDataModel {
public:
    Saved<bool> IsAutoPop{this, "isAutoPop", Save, Remote};
    DBList<std::shared_ptr<RankGoldBlackScoreData>> AiDatas{this, "aiDatas", Save, Remote};
    // The opponents who stay just below the player.
    DBList<std::shared_ptr<RankGoldBlackScoreData>> RaiderDatas{this, "raiderDatas", Save, Remote};
    Saved<int64_t> LastRefreshTime{this, "lastRefreshTime", Save, Remote};
    // When `RaiderShowCount` last grew.
    Saved<int64_t> RaiderRefreshTime{this, "raiderRefreshTime", Save, Remote};
    Saved<int> RaiderShowCount{this, "raiderShowCount", Save, Remote, 1};
};

// The gold-black score ranking.
class RankGoldBlackScore final : public IRankGoldBlackScore {};

}  // namespace DataCenter
