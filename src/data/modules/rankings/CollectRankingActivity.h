/*
 * Keeps the state of one ranking period on the device: its times, the player's score, the
 * opponents' records and the stage rewards taken. The methods wrap `ReceivedStageReward`, so that
 * callers deal in stage numbers and not in its string keys.
 */
#pragma once

#include <memory>
#include <string>

#include "data/records/RankingRecords.h"
#include "data/store/Saved.h"

namespace DataCenter {

// Times are local stamps.
class ICollectRankingActivity : public AbsDataModel {
public:
    Saved<bool> IsAutoEjected{this, "isAutoEjected", Permanent, Local};
    // The period is over and its rewards have not been mailed.
    Saved<bool> IsActivityEnd{this, "isActivityEnd", Permanent, Local};
    Saved<int64_t> LastRefreshTime{this, "lastRefreshTime", Permanent, Local};
    Saved<int64_t> StartTime{this, "startTime", Permanent, Local};
    Saved<int64_t> EndTime{this, "endTime", Permanent, Local};
    DBList<std::shared_ptr<CollectRankingData>> AiDatas{this, "aiDatas", Permanent, Local};
    Saved<bool> IsAutoPopPre{this, "isAutoPopPre", Permanent, Local};
    Saved<int> CurrentPeriod{this, "currentPeriod", Permanent, Local, 1};
    SavedMap<std::string, int> ReceivedStageReward{this, "receivedStageReward", Permanent, Local};
    Saved<int> CurrentBattleAreaId{this, "currentBattleAreaId", Permanent, Local};
    Saved<int> Score{this, "score", Permanent, Local};
};

// The collect ranking of the time boards.
class CollectRankingActivity final : public ICollectRankingActivity {
public:
    // An entry's presence marks the reward as taken, whatever its value.
    bool IsReceivedStageReward(int stageIndex) const { return ReceivedStageReward.contains(stageKey(stageIndex)); }
    void ReceivedStageRewardByIndex(int stageIndex) { ReceivedStageReward.Set(stageKey(stageIndex), 1); }
    void ResetAllStageReward() { ReceivedStageReward.Clear(); }

private:
    // Stage 3 becomes "stage_3". These keys are saved, so changing their form would make rewards
    // already taken look untaken.
    static std::string stageKey(int stageIndex) { return "stage_" + std::to_string(stageIndex); }
};

}  // namespace DataCenter
