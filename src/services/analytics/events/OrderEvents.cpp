// Orders, event days and rooms.

#include "config/RewardData.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/Track.h"
#include "enums/DecorateUnlockType.h"
#include "enums/OrderType.h"
#include "services/analytics/AnalyticsHooks.h"
#include "services/analytics/LogEvent.h"

namespace {

// Reports orders, the start and end of days, and room progress. Small helpers turn enums, flags
// and the state of the board into the words used in reports, and the methods put these into an
// event chain that ends with Send. The day number and the day kind are looked up at the moment of
// the call, so reporting must come before that state moves on. Order_Completed also raises a saved
// counter, and Task_Finish adds to a user total as well as sending its event.
int mainDay() {
    return DB::Order().GetDay(BattleType::battle);
}

// Order is "Normal" and OrderAd is "Ad"; whatever remains, new enumerators included, is reported
// as "Special".
const char* orderKind(OrderType type) {
    if (type == OrderType::Order) return "Normal";
    return type == OrderType::OrderAd ? "Ad" : "Special";
}

const char* customerKind(bool isThief) {
    return isThief ? "Thief" : "Normal";
}

// Special orders come in a group on the main board's event days.
const char* dayKind() {
    const std::optional<AnalyticsHooks::Board> battle = AnalyticsHooks::installed().boardPlayed();
    // The optional is empty when there is no board to report, and it is tested before being
    // dereferenced, so the order of the two conditions must stay.
    const bool isMainBoard = battle && battle->type == BattleType::battle;
    // The day type is asked for only on the main board. An event day there still gives "Normal"
    // while another board is played.
    return isMainBoard && DB::Order().GetDayOrderType(BattleType::battle) == DayOrderType::Event ? "Group" : "Normal";
}

}  // namespace

void LogEvent::Order_Completed(bool ReScenes, int dayId, int orderRole, int order_level, bool isRandows,
                               const std::vector<int>& targetItems, Rewards rewardItems, OrderType tp, int64_t time) {
    // Counted before sending, so OrderNum includes this order: 11 saved becomes 12 and 12 is sent.
    const int finished = ++DB::Track().OrderFinishCount;
    // IsRandows is sent as text, while ReScenes is passed on as a bool. Target items are joined
    // with commas, so 3 and 7 become "3,7".
    Track("Order_Completed")
        .Add("Day_ID", dayId)
        .Add("Order_Role", orderRole)
        .Add("Order_Level", order_level)
        .Add("IsRandows", *EventValue(isRandows).text())
        .Add("TargetItem", strings::join(targetItems, ","))
        .Add("RewardItems", RewardDataListExtend::ToRewardLogString(rewardItems))
        .Add("OrderNum", finished)
        .Add("Type", orderKind(tp))
        .Add("Time", time)
        .Add("ReScenes", ReScenes)
        .Send();
}

void LogEvent::Order_Ads() {
    Track("Order_Ads").Send();
}

void LogEvent::OrderSpecial_Show(int OrderSpecial_ID, Words type, int cost, bool isThief) {
    Track("OrderSpecial_Show")
        .Add("Cost", cost)
        .Add("OrderSpecialType", type)
        .Add("OrderSpecial_ID", OrderSpecial_ID)
        .Add("CustomerType", customerKind(isThief))
        .Add("Type", dayKind())
        .Send();
}

void LogEvent::OrderSpecial_Finish(int OrderSpecial_ID, Words type, int cost, Words State, Words Reward_ID,
                                   bool isThief) {
    // The day kind is worked out afresh here, so an order shown as "Group" can finish as "Normal"
    // if the board has changed in between.
    Track("OrderSpecial_Finish")
        .Add("OrderSpecial_ID", OrderSpecial_ID)
        .Add("OrderSpecialType", type)
        .Add("Cost", cost)
        .Add("State", State)
        .Add("Reward_ID", Reward_ID)
        .Add("CustomerType", customerKind(isThief))
        .Add("Type", dayKind())
        .Send();
}

void LogEvent::OrderLeave(int dayId, Words Order, Words LeaveType) {
    Track("OrderLeave").Add("Day_ID", dayId).Add("Order", Order).Add("LeaveType", LeaveType).Send();
}

// The parameter OrderType is text and hides the enum as a plain name inside this body.
void LogEvent::Day_Start(int OrderNum, Words OrderType, int Event_ID) {
    Track("Day_Start")
        .Add("Day_ID", mainDay())
        .Add("OrderNum", OrderNum)
        .Add("OrderType", OrderType)
        .Add("Event_ID", Event_ID)
        .Send();
}

// Day_ID is the main board's current day, so call this before the day is advanced.
void LogEvent::Day_Finish(int OrderNum, Words OrderType, int Event_ID, int star, Words RewardItem) {
    Track("Day_Finish")
        .Add("Day_ID", mainDay())
        .Add("OrderNum", OrderNum)
        .Add("OrderType", OrderType)
        .Add("Event_ID", Event_ID)
        .Add("Star", star)
        .Add("RewardItem", RewardItem)
        .Send();
}

void LogEvent::Task_Finish(int roomID, int step) {
    Track("Task_Finish").Add("RoomID", roomID).Add("CurrentStep", step).Send();
    // Adds one for each call, with no check for a step already reported.
    UserAdd("TaskNum", 1);
}

void LogEvent::Room_Finish(int roomID) {
    Track("Room_Finish").Add("RoomID", roomID).Send();
}

void LogEvent::Room_Decorative_Choices(int roomId, Words decorateID, DecorateUnlockType unlockType, bool isExtra) {
    Track("Room_Decorative_Choices")
        .Add("RoomID", roomId)
        .Add("DecorativeID", decorateID)
        .Add("Type", unlockType)
        .Add("Extra", isExtra)
        .Send();
}

void LogEvent::Room_Reinstall_Open(int roomId) {
    Track("Room_Reinstall_Open").Add("RoomID", roomId).Send();
}
