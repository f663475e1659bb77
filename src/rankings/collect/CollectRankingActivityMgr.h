#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/records/RankingRecords.h"
#include "enums/ActivityState.h"
#include "enums/MyItemType.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/Callback.h"
#include "platform/core/OrderedMap.h"

struct cf_collectRanking;
struct cf_collectRankingReward;
struct cf_collectRankingStageReward;
struct RewardData;

// The ranking of the items gathered on a time board. A period runs with the time board that names it, from its first
// day to the day after its last; the player races simulated opponents, takes stage rewards on the way, and at the end
// the rank's reward and the stages not taken come by mail.
class CollectRankingActivityMgr : public GSingleton<CollectRankingActivityMgr> {
public:
    using Rows = std::vector<std::shared_ptr<CollectRankingData>>;

    void setup() override;

    // The row of the running period, or row 1 when the period has none.
    const cf_collectRanking& cfg();
    MyItemType GetCurrentCollectType();
    bool IsClosedActivity() const;
    bool IsUnlockedActivity() const;
    bool IsActivityOpen() const;
    bool IsActivityEnd() const;
    ActivityState GetActivityState() { return RefreshData(); }
    // Seconds left, with two to spare; 0 when there is no period or it is over.
    int GetActivityEndTime() const;

    // Drives the period: starts, refreshes and ends it as the clock says.
    ActivityState RefreshData();
    void Refresh(bool isForcePop);

    // Counts gathered items; when clearing, sets the score and the held items to `va`.
    void SetFinishCount(int va, bool isClear);
    int CollectedCount() const;
    void SetCollectedCount(int count);
    int GetCollectRankNum();

    // The automatic pop: the prepare dialog once a period, or the rewards after its end.
    bool TryPop();
    // A tap on the entrance.
    bool ClickButtonPop();
    bool IsShowRedPoint();

    // Copies of the ranked list and of the player's row, for screens to keep.
    std::vector<CollectRankingData> GetPlayerData(CollectRankingData& ownData);
    const cf_collectRankingReward* GetRankingRewards(int ranking) const;
    const std::vector<const cf_collectRankingReward*>& CurrentRankingRewardConfigs() const;
    const std::vector<const cf_collectRankingStageReward*>& CurrentStageRewardConfigs() const;
    const cf_collectRankingStageReward* GetStageRewardConfig(int stageIndex) const;
    int GetMaxCompletedStage() const;
    bool IsReceivedStage(int stageIndex) const;
    bool IsCanReceiveStageReward() const;
    bool IsCanReceive();
    // Takes the stage's box: its reward is booked and paid once, and shown when paid; `succCall` runs once it is
    // taken.
    void ReceivedStageReward(int stageIndex, const cf_collectRankingStageReward& config, Callback<> succCall);
    void SetAutoEjected();
    void SetAutoPopPre();

    // Mails the rank's reward and the stages not taken, and closes the period. Only after its end.
    void ActivityEndRewardSendEmail();

    // What the race asks to show; its screens fill these in as the game starts.
    struct Screens {
        // The prepare dialog, among the automatic pops.
        std::function<void()> queuePrepare;
        // At once, from the entrance: the prepare dialog, or the ranking dialog.
        std::function<void(bool isPrepare)> open;
        // The climb notice over the active board.
        std::function<void(const std::vector<CollectRankingData>& rows, const CollectRankingData& own)> showClimb;
        // Whether the race runs, each time the pops are looked at: while it does, its dialog may open at any moment,
        // from the list of events or at the end of the guide to its first item on a board, and what it shows is held
        // ready.
        std::function<void(bool isRunning)> holdAhead;
    };
    static Screens& screens();

private:
    bool tryPopNow();
    // Ranks the saved opponents with the player. The list and the player's row are reused by the next merge.
    const Rows& merge(std::shared_ptr<CollectRankingData>& ownData);
    bool TryStartNewPeriod();
    void startPeriod(int key, int64_t start, int64_t end);
    void RefreshAICollectedCount(int64_t hours, int playerAddScore);
    void endPeriod();
    void showClimb(const Rows& rows, const CollectRankingData& own);
    std::vector<RewardData> rewardsOf(int rewardId) const;

    const cf_collectRanking* _cfg = nullptr;
    int _cfgPeriod = 0;
    int _cfgRevision = -1;
    std::shared_ptr<CollectRankingData> selfDataTmp = std::make_shared<CollectRankingData>();
    Rows datasTmp;
    OrderedMap<int, std::vector<const cf_collectRankingReward*>> _rankingRewardConfigsByPeriod;
    OrderedMap<int, std::vector<const cf_collectRankingStageReward*>> _stageRewardConfigsByPeriod;
    int _rewardsRevision = -1;
};
