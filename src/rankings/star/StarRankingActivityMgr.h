#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/records/RankingRecords.h"
#include "enums/ActivityState.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/Callback.h"

enum class OrderType : int;
struct cf_starRanking;
struct cf_starRankingReward;

// The weekly race of served orders. It runs on the weekdays that its row lists; simulated cooks serve orders by rules
// of their own, and at the end the player's place earns a prize by mail and moves the player a league up or down.
class StarRankingActivityMgr : public GSingleton<StarRankingActivityMgr> {
public:
    using Rows = std::vector<std::shared_ptr<StarRankingData>>;

    void setup() override;

    // The automatic pop: the prepare dialog, then the ranking dialog, or the prize after the end.
    void refresh(bool isForcePop);
    bool tryPop(bool isForcePop, Callback<> endCall = {});
    // A tap on the entrance.
    bool buttonPop();
    ActivityState GetActivityState() { return RefreshData(); }
    // Drives the race: starts it on a listed weekday, moves the opponents, and marks its end.
    ActivityState RefreshData();
    int GetActivityEndTime() const;

    bool IsCanReceive() const;
    bool IsCanReceive(StarRankingType rankType) const;
    bool IsCurrentRankActivity(StarRankingType rankType) const;
    bool IsUnlockOrderActivity() const;
    bool IsUnlockOrderActivity(StarRankingType rankType) const;
    int GetStarActivityUnlockLevel(StarRankingType rankType) const;
    bool IsShowRedPoint() const;

    // Counts a served order on a listed weekday; when clearing, sets the score to `va`.
    void SetFinishOrder(OrderType orderType, int va, bool isClear);
    // Copies of the standings and of the player's row, for screens to keep.
    std::vector<StarRankingData> GetPlayerData(StarRankingData& ownData);
    int GetPlayerRankNum();
    std::vector<const cf_starRankingReward*> GetRewards(int level) const;
    // 1 for a place that is promoted, -1 for one that is demoted, else 0.
    int DanGradingConditionBy(int ranking) const;
    void Receive() {}
    // Mails the prize of the final place, moves the league and clears the score. Only after the end.
    void ActivityEndRewardSendToEmail();

    // The row in use: that of the stored rank type. Null when the table lacks it.
    const cf_starRanking* cfgStarRanking() const;
    int aiCount() const { return _aINum; }

    // What the race asks to show; its screens fill these in as the game starts.
    enum class Screen { Prepare, List };
    struct Screens {
        // Once: queued among the automatic pops, or at once when forced.
        std::function<void(Screen which, bool isForcePop)> open;
        // The ranking dialog at once, from the entrance.
        std::function<void()> openList;
        // The league dialog after a race, among the automatic pops.
        std::function<void(int lastLevel, int level)> showLeague;
        // The climb notice over the active board.
        std::function<void(const std::vector<StarRankingData>& rows, const StarRankingData& own)> showClimb;
        // Whether the race runs, each time the pops are looked at: while it does, its dialog may open at any moment,
        // by itself or from the list of events, and what it shows is held ready.
        std::function<void(bool isRunning)> holdAhead;
    };
    static Screens& screens();

private:
    // Ranks the saved opponents with the player. The list and the player's row are reused by the next call.
    const Rows& merge(std::shared_ptr<StarRankingData>& ownData);
    int _JudgeDuringActivity(int& durDays, StarRankingType& type) const;
    void startRace(int dayIndex, int durDays);
    void _SetAIStartData();
    void _RefreshAIOrderCount(int64_t hours, bool isPlayerRefresh);
    void showClimb(const Rows& rows, const StarRankingData& own);
    void open(Screen which, bool isForcePop) const;

    int _aINum = 59;
    std::shared_ptr<StarRankingData> selfDataTmp = std::make_shared<StarRankingData>();
    Rows datasTmp;
};
