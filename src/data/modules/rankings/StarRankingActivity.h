#pragma once

#include <memory>

#include "data/records/RankingRecords.h"
#include "data/store/Saved.h"

namespace DataCenter {

// Times are local stamps.
class IStarRankingActivity : public AbsDataModel {
public:
    Saved<bool> IsAutoEjected{this, "isAutoEjected", Permanent, Local};
    // The week is over and its reward has not been mailed.
    Saved<bool> IsCanReceive{this, "isCanReceive", Permanent, Local};
    Saved<int64_t> LastRefreshTime{this, "lastRefreshTime", Permanent, Local};
    Saved<int64_t> StartTime{this, "startTime", Permanent, Local};
    Saved<int64_t> EndTime{this, "endTime", Permanent, Local};
    DBList<std::shared_ptr<StarRankingData>> AiDatas{this, "aiDatas", Permanent, Local};
    // The player's score.
    Saved<int> SumFinishOrder{this, "sumFinishOrder", Permanent, Local};
    // The league: the only field that follows the account.
    Saved<int> Level{this, "level", Save, Remote};
    Saved<int> RankType{this, "rankType", Permanent, Local};
    Saved<bool> IsAutoPopPre{this, "isAutoPopPre", Permanent, Local};
};

// The weekly order ranking.
class StarRankingActivity final : public IStarRankingActivity {
public:
    // Promotes or demotes, within the leagues that there are.
    void ModifyLevel(int delta);
};

}  // namespace DataCenter
