// Rankings, chance games, the wishing pool, the tower and daily tasks.

#include "config/cf_const.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/chance/Bingo.h"
#include "data/modules/chance/CollectExchangeActivity.h"
#include "data/modules/chance/CollectLotteryActivity.h"
#include "data/modules/chance/Wishing.h"
#include "data/modules/rankings/StarRankingActivity.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/User.h"
#include "data/records/TaskEventData.h"
#include "enums/ScratchType.h"
#include "enums/WishingPopTab.h"
#include "services/analytics/AnalyticsHooks.h"
#include "services/analytics/LogEvent.h"

namespace {

// Sends the events of the ranking activities, scratch games, slots, wishing pool, tower and timed
// tasks. Fields come from the arguments, from the DB modules and, for the tower level, from the
// installed analytics hooks. The scratch games share one set of events: countersOf picks the
// module behind a ScratchType, and the open and lottery events raise that module's saved counters
// as they report. Calling those two therefore changes player data, so they must run once per
// action. The ranking events share their standing fields through withStanding.
struct ScratchCounters {
    // A reference to the module's own counter, so incrementing it through this struct changes the
    // saved value and not a copy. It stays valid after the struct itself is gone.
    DataCenter::Saved<int>& opened;
    DataCenter::Saved<int>& played;
    // A plain copy, unlike the two counters, because it is only reported. That also lets a game
    // without such a count supply a literal 0.
    int gemsSpent;
};

ScratchCounters countersOf(ScratchType game) {
    if (game == ScratchType::Bingo) {
        // The reference matters: with a copy of the module, the returned counters would point into
        // a local that ends with this function.
        auto& bingo = DB::Bingo();
        return {bingo.OpenBingoPanelCount, bingo.TotalBingoOpenCount, bingo.TotalDiamondConsumeCount};
    }
    if (game == ScratchType::CollectLottery) {
        auto& lottery = DB::CollectLotteryActivity();
        return {lottery.OpenPanelCount, lottery.TotalLotteryCount, lottery.TotalDiamondConsumeCount};
    }
    // Reached for whatever is neither Bingo nor CollectLottery. A new ScratchType would raise the
    // exchange activity's counters until it gets a branch of its own.
    auto& exchange = DB::CollectExchangeActivity();
    // No spending count is taken from this module, so Scratch_Reward reports GemsNum as 0 for this
    // game.
    return {exchange.OpenPanelCount, exchange.TotalExchangeCount, 0};
}

LogEvent& withStanding(LogEvent& event, const std::vector<std::shared_ptr<StarRankingData>>& rows,
                       const StarRankingData& own) {
    // The leader's score is taken from the front row, so rows must arrive sorted with first place
    // at the front, and that pointer must not be null. With scores 90 and 70 and the player
    // second, this sends RankNum 2, OrderNum 70 and No1OrderNum 90. An empty list sends 0 for the
    // leader, since front() may not be called on it.
    return event.Add("RankNum", own.ranking)
        .Add("OrderNum", own.score)
        .Add("No1OrderNum", rows.empty() ? 0 : rows.front()->score)
        .Add("MyStep", DB::StarRankingActivity().Level);
}

StarRankingType rankType() {
    // The type is stored as a number, and the cast does not check its range, so the stored value
    // must match an enumerator.
    return static_cast<StarRankingType>(DB::StarRankingActivity().RankType.Get());
}

}  // namespace

void LogEvent::Activity_Ranking_Open(const std::vector<std::shared_ptr<StarRankingData>>& rankingDatas,
                                     const StarRankingData& selfdata) {
    withStanding(Track("Activity_Ranking_Open"), rankingDatas, selfdata).Add("Type", rankType()).Send();
}

void LogEvent::Activity_Ranking_Reward(const std::vector<std::shared_ptr<StarRankingData>>& rankingDatas,
                                       const StarRankingData& selfdata, const cfbt_reward& rewardCfg) {
    withStanding(Track("Activity_Ranking_Reward"), rankingDatas, selfdata)
        .Add("TaskItem", rewardCfg.products)
        .Add("Type", rankType())
        .Send();
}

void LogEvent::Candy_Collection_Open() {
    Track("Candy_Collection_Open").Send();
}

void LogEvent::Candy_Collection_Reward(Words taskItem, int rankNum, int myTaskNum, int no1TaskNum) {
    Track("Candy_Collection_Reward")
        .Add("RankNum", rankNum)
        .Add("MyTaskNum", myTaskNum)
        .Add("No1TaskNum", no1TaskNum)
        .Add("TaskItem", taskItem)
        .Send();
}

// Carries the same three standing fields as Candy_Collection_Reward, without TaskItem. Keep the
// shared keys equal in both if the two outcomes are to be compared.
void LogEvent::Candy_Collection_Fail(int rankNum, int myTaskNum, int no1TaskNum) {
    Track("Candy_Collection_Fail")
        .Add("RankNum", rankNum)
        .Add("MyTaskNum", myTaskNum)
        .Add("No1TaskNum", no1TaskNum)
        .Send();
}

void LogEvent::Candy_Collection__Box_Reward(Words candyBox) {
    Track("Candy_Collection__Box_Reward").Add("CandyBox", candyBox).Send();
}

void LogEvent::Scratch_Open(ScratchType type) {
    // The increment writes the chosen game's saved counter first, so OpenNum includes this
    // opening: 6 saved is sent as 7.
    const int opened = ++countersOf(type).opened;
    Track("Scratch_Open").Add("OpenNum", opened).Add("GetType", type).Send();
}

void LogEvent::Scratch_Lottery(Words usedType, ScratchType type, int consumeVal) {
    // Adds one per call whatever was consumed: a consumeVal of 10 still raises the count by 1.
    const int played = ++countersOf(type).played;
    Track("Scratch_Lottery")
        .Add("LotteryNum", played)
        .Add("UsedType", usedType)
        .Add("GetType", type)
        .Add("ConsumeValue", consumeVal)
        .Send();
}

void LogEvent::Scratch_Refresh(bool isFree, ScratchType type, int GemConsumeNum) {
    // GemsNum is the caller's figure for this one refresh, while Scratch_Reward sends the module's
    // saved count under the same key.
    Track("Scratch_Refresh").Add("GetType", type).Add("IsFree", isFree).Add("GemsNum", GemConsumeNum).Send();
}

void LogEvent::Scratch_Reward(ScratchType type, Rewards datas, int rewardLevel) {
    // Only reads the counters, so GemsNum covers this round's spending only if the module was
    // updated before the call.
    Track("Scratch_Reward")
        .Add("GemsNum", countersOf(type).gemsSpent)
        .Add("RewardType", rewardLevel)
        .Add("RewardItems", RewardDataListExtend::ToRewardLogString(datas))
        .Add("GetType", type)
        .Send();
}

void LogEvent::Slot_Open() {
    Track("Slot_Open").OpenPanel().Send();
}

void LogEvent::Slot_Spin(Words UsedType) {
    Track("Slot_Spin").Add("UsedType", UsedType).OpenPanel().Send();
}

void LogEvent::Slot_Reward(Words RewardItems) {
    Track("Slot_Reward").Add("RewardItems", RewardItems).OpenPanel().Send();
}

void LogEvent::WishingPool_Open(WishingPopTab popTab) {
    // Unlike Scratch_Open, this does not raise the count it sends. To include the current opening,
    // the caller must have counted it already.
    Track("WishingPool_Open").Add("OpenNum", DB::Wishing().TotalWishingChooseOpenCount).Add("TabType", popTab).Send();
}

void LogEvent::WishingPool_WishClick(int wishPoolLevel, Words chooseRewardList) {
    // The ticket, coin and score balances are those held at this moment. Whether they include the
    // cost of the wish depends on whether the caller deducts it before or after reporting.
    const DataCenter::User& user = DB::User();
    Track("WishingPool_WishClick")
        .Add("WishPoolLevel", wishPoolLevel)
        .Add("WishTicketNum", user.getItem(MyItemType::WishingTicket))
        .Add("WishCoinNum", user.getItem(MyItemType::WishingCoin))
        .Add("WishScore", user.getItem(MyItemType::WishingValue))
        .Add("WishNum", DB::Wishing().WishingTotalCount)
        .Add("OptionalNum", cf_const::values().wishChooseRewardCount)
        .Add("ChooseRewardList", chooseRewardList)
        .Send();
}

void LogEvent::WishingOptionalItems_Open(int showRewardCount, int wishPoolLevel) {
    Track("WishingOptionalItems_Open").Add("WishingPoolLevel", wishPoolLevel).Add("GroupNum", showRewardCount).Send();
}

void LogEvent::WishingPool_Reward(Words rewardString, Words usedType) {
    Track("WishingPool_Reward")
        .Add("RewardString", rewardString)
        .Add("UsedType", usedType)
        .Add("WishNum", DB::Wishing().WishingTotalCount)
        .Send();
}

void LogEvent::TowerChallenge_Open() {
    Track("TowerChallenge_Open").Send();
}

void LogEvent::TowerChallenge_Start() {
    // One reading through the hooks fills both TowerLevel and MaxTowerLevel, so the two fields are
    // equal in this event.
    const int level = AnalyticsHooks::installed().towerLevel();
    Track("TowerChallenge_Start")
        .Add("ChallengeNum", DB::Tower().TrackDayPlayCount)
        .Add("TowerLevel", level)
        .Add("MaxTowerLevel", level)
        .Send();
}

void LogEvent::TowerRoom_Open() {
    Track("TowerRoom_Open").Send();
}

void LogEvent::TowerRoom_Decorative_Choices() {
    Track("TowerRoom_Decorative_Choices")
        .Add("RoomID", DB::Tower().RoomId)
        .Add("CurrentStep", DB::Tower().RoomStep)
        .Send();
}

void LogEvent::TowerRoom_Finish() {
    // Room and step are read from the tower's current state. Report the finish before moving the
    // player on, or the event will name the next room.
    Track("TowerRoom_Finish").Add("RoomID", DB::Tower().RoomId).Add("CurrentStep", DB::Tower().RoomStep).Send();
}

void LogEvent::Event_Task_Open(DailyEventType EventType) {
    Track("Event_Task_Open").Add("EventType", EventType).Send();
}

void LogEvent::Event_Task_Reward(DailyEventType EventType, int FinishNum, Words TaskItem, int Task_ID) {
    Track("Event_Task_Reward")
        .Add("EventType", EventType)
        .Add("FinishNum", FinishNum)
        .Add("TaskItem", TaskItem)
        .Add("Task_ID", Task_ID)
        .Send();
}

// Takes the same argument types as Event_Task_Reward, but the last number is sent as Event_ID
// rather than Task_ID. The compiler cannot tell the two ids apart, so check which one is at hand.
void LogEvent::Event_Task_Finish(DailyEventType EventType, int FinishNum, Words TaskItem, int Event_ID) {
    Track("Event_Task_Finish")
        .Add("EventType", EventType)
        .Add("FinishNum", FinishNum)
        .Add("TaskItem", TaskItem)
        .Add("Event_ID", Event_ID)
        .Send();
}

void LogEvent::Event_Task_End(DailyEventType EventType, int UnfinishedNum) {
    Track("Event_Task_End").Add("EventType", EventType).Add("UnfinishedNum", UnfinishedNum).Send();
}

// Holds a single task id, so several unfinished tasks take several calls, while Event_Task_End
// sends just their number.
void LogEvent::Event_Unfinished_Task(DailyEventType EventType, int Task_ID) {
    Track("Event_Unfinished_Task").Add("EventType", EventType).Add("Task_ID", Task_ID).Send();
}

void LogEvent::Day_Task_Open(int dayId) {
    Track("Day_Task_Open").Add("Day_ID", dayId).Send();
}

// Items and ids are text here, so a caller with several tasks has to join them into one string
// beforehand.
void LogEvent::Day_Task_Reward(int dayId, int completedCount, Words taskItems, Words taskIds) {
    Track("Day_Task_Reward")
        .Add("Day_ID", dayId)
        .Add("FinishNum", completedCount)
        .Add("TaskItem", taskItems)
        .Add("Task_ID", taskIds)
        .Send();
}
