// The store, offers, spending tiers and passes.

#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "data/player/Track.h"
#include "enums/BattlePassType.h"
#include "enums/StoreType.h"
#include "platform/Host.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/PerRun.h"
#include "platform/device/Clock.h"
#include "services/analytics/LogEvent.h"

namespace {

// Where the latest purchase of a pass was begun.
struct PassPurchase {
    // The origin reported when a buy or callback comes before a pass click has set one.
    std::string passBuyType = "Activity";
};

// Carries the origin from Brund_Pass_Click to the buy and callback events, which get no such
// argument. There is one value for all pass types, so a click on another pass replaces it.
PerRun<PassPurchase> lastPurchase;

// Anything but WeeklyCard comes out as "BigWeek", so callers should pass only card types.
const char* GetCardType(MyItemType kind) {
    return kind == MyItemType::WeeklyCard ? "SmallWeek" : "BigWeek";
}

// Notes today's purchase, and gives the days since the one before it in this year.
int64_t takeDaysSincePurchase() {
    const int64_t today = DateTime::fromStamp(Host::clock().localSeconds()).dayOfYear();
    // Must be read before the next line overwrites it with today.
    const int64_t before = DB::Track().BuyTimeDay;
    DB::Track().BuyTimeDay = today;
    // A stored 0 stands for no earlier purchase and gives 0. Day 40 followed by day 45 gives 5,
    // and a second purchase on the same day gives 0. After a new year the difference turns
    // negative, as with day 360 and then day 5, and is raised to 0. The explicit type is needed
    // because the literal 0 is an int and std::max wants both arguments alike.
    return before == 0 ? 0 : std::max<int64_t>(today - before, 0);
}

}  // namespace

void LogEvent::Shoping_Open(StoreType tp) {
    Track("Shoping_Open").Add("OpenType", tp).Send();
}

void LogEvent::Shoping_Commodity_Click(Words id) {
    Track("Shoping_Commodity_Click").Add("Commodity_ID", id).Send();
}

void LogEvent::Shoping_Commodity_Buy(Words id) {
    Track("Shoping_Commodity_Buy").Add("Commodity_ID", id).Send();
}

void LogEvent::Shoping_Commodity_Reward(Words id, Words Dill_ID, const cfbt_reward& cfg) {
    // The purchase is being granted, and must not fail for its report.
    try {
        // This also stores today as the latest purchase day, so it must run once per purchase; a
        // second call on the same day would give 0. The day stays stored even if a later step
        // throws. Both this and the item text are worked out before Track, so a failure in either
        // leaves no event half built.
        const int64_t repeatTime = takeDaysSincePurchase();
        const std::string items = RewardDataListExtend::ToRewardLogString(cfg.getRewardDatasOfShop());
        Track("Shoping_Commodity_Reward")
            .Add("Commodity_ID", id)
            .Add("Dill_ID", Dill_ID)
            .Add("CommodityItem", items)
            .Add("BuyNum", DB::Track().BuyNum)
            .Add("RepeatTime", repeatTime)
            .Add("RoomNum", DB::Ancient().getFinishRoomCount())
            .MyvipLevel()
            .Send();
    } catch (const std::exception& problem) {
        // The error is logged and goes no further, so the caller carries on granting. Only
        // exceptions derived from std::exception are caught here.
        Log::failure("error:{}", problem.what());
    }
}

// The click, buy and reward events for an item send the same three keys, so one item can be
// followed from step to step. A key changed in one has to change in the others.
void LogEvent::Shoping_Item_Click(Words id, int price, Words ValueType) {
    Track("Shoping_Item_Click").Add("ItemID", id).Add("ValueType", ValueType).Add("price", price).Send();
}

void LogEvent::Shoping_Item_Buy(Words id, int price, Words ValueType) {
    Track("Shoping_Item_Buy").Add("ItemID", id).Add("ValueType", ValueType).Add("price", price).Send();
}

void LogEvent::Shoping_Item_Reward(Words id, int price, Words ValueType) {
    Track("Shoping_Item_Reward").Add("ItemID", id).Add("ValueType", ValueType).Add("price", price).Send();
}

void LogEvent::Permutation_Click() {
    Track("Permutation_Click").OpenScene().Send();
}

void LogEvent::Permutation_Slot_Buy(int slotCount) {
    Track("Permutation_Slot_Buy").OpenScene().Add("SlotNum", slotCount).Send();
}

void LogEvent::Permutation_Buy(int outPutId, int gemsCostCount) {
    Track("Permutation_Buy").OpenScene().Add("OutPut", outPutId).Add("GemNum", gemsCostCount).Send();
}

// Sends a quantity as OutPutNum, whereas Repo_Buy sends an id as OutPut. Both are plain ints, so
// the compiler will not notice if they are mixed up.
void LogEvent::Repo_Click(int outPutCount) {
    Track("Repo_Click").OpenScene().Add("OutPutNum", outPutCount).Send();
}

void LogEvent::Repo_Buy(int outPutId, int gemsCostCount) {
    Track("Repo_Buy").OpenScene().Add("OutPut", outPutId).Add("GemNum", gemsCostCount).Send();
}

void LogEvent::Gift_Show(Words Commodity_ID) {
    Track("Gift_Show").Add("Commodity_ID", Commodity_ID).MyVipPoint().MyvipLevel().Send();
}

// Type is where the click was made. It is the one field that the show and buy events for a gift do
// not have.
void LogEvent::Gift_Click(Words Commodity_ID, Words clickPos) {
    Track("Gift_Click").Add("Commodity_ID", Commodity_ID).Add("Type", clickPos).MyVipPoint().MyvipLevel().Send();
}

void LogEvent::Gift_Buy(Words Commodity_ID) {
    Track("Gift_Buy").Add("Commodity_ID", Commodity_ID).MyVipPoint().MyvipLevel().Send();
}

void LogEvent::Branch_Gift_Click(int storeId, Words where) {
    Track("Branch_Gift_Click").Add("Store_ID", storeId).Add("Where", where).Send();
}

void LogEvent::Branch_Gift_Reward(int storeId, Words where, int taskId, Words taskItems) {
    Track("Branch_Gift_Reward")
        .Add("Store_ID", storeId)
        .Add("Where", where)
        .Add("Task_ID", taskId)
        .Add("TaskItem", taskItems)
        .Send();
}

void LogEvent::Output_Gift_Click(int Store_ID) {
    Track("Output_Gift_Click").Add("Store_ID", Store_ID).MyvipLevel().Send();
}

void LogEvent::Output_Gift_Reward(int Store_ID, Words rewards) {
    Track("Output_Gift_Reward").Add("Store_ID", Store_ID).Add("Rewards", rewards).MyvipLevel().Send();
}

void LogEvent::Output_Get_Click(int OutputGet_ID) {
    Track("Output_Get_Click").Add("OutputGet_ID", OutputGet_ID).Send();
}

void LogEvent::Output_Get_Reward(int OutputGet_ID, Words rewards, const std::vector<std::string>& taskKeys) {
    std::string tasks;
    // Puts a bar after each key, the last one included: "a" and "b" give "a|b|". Whoever splits
    // the text gets an empty piece at the end, and an empty list gives empty text with TaskNum 0.
    for (const std::string& key : taskKeys) tasks += key + "|";
    Track("Output_Get_Reward")
        .Add("OutputGet_ID", OutputGet_ID)
        .Add("TaskNum", taskKeys.size())
        .Add("Rewards", rewards)
        .Add("Task_ID", tasks)
        .Send();
}

void LogEvent::Week_Card_Open() {
    Track("Week_Card_Open").Send();
}

void LogEvent::Week_Card_Cost(MyItemType ItemType, int buyNum) {
    Track("Week_Card_Cost").Add("CardType", GetCardType(ItemType)).Add("BuyNum", buyNum).Send();
}

// Day and claim numbers are neighbouring ints, so a swapped call compiles and mislabels both
// fields.
void LogEvent::Week_Card_Reward(int DayNum, int ClaimNum, Words TaskItem, MyItemType ItemType) {
    Track("Week_Card_Reward")
        .Add("DayNum", DayNum)
        .Add("ClaimNum", ClaimNum)
        .Add("TaskItem", TaskItem)
        .Add("CardType", GetCardType(ItemType))
        .Send();
}

void LogEvent::Week_Card_Callback(MyItemType ItemType, Words Type) {
    Track("Week_Card_Callback").Add("CardType", GetCardType(ItemType)).Add("Type", Type).Send();
}

// The interval comes first in the arguments, but the level is the first field sent. Mind the order
// when calling, since both are ints.
void LogEvent::Vip_LevelUp(int vipLevelInterval, int currentLevel) {
    Track("Vip_LevelUp")
        .Add("VipLevel", currentLevel)
        .Add("VipLevel_Interval", vipLevelInterval)
        .Add("PayNum", DB::Track().PayAll)
        .MyVipPoint()
        .Send();
}

// Has the fields of Vip_LevelUp plus Nopaid_Day, the days without payment as the saved tracking
// data gives them at this moment.
void LogEvent::Vip_LevelDown(int vipLevelInterval, int currentLevel) {
    Track("Vip_LevelDown")
        .Add("VipLevel", currentLevel)
        .Add("VipLevel_Interval", vipLevelInterval)
        .Add("PayNum", DB::Track().PayAll)
        .Add("Nopaid_Day", DB::Track().GetNoPaidDay())
        .MyVipPoint()
        .Send();
}

// The id is sent under the key ActivityTime, so look for it there in reports.
void LogEvent::Brund_Pass_Open(BattlePassType battlePassType, int id) {
    Track("Brund_Pass_Open").Add("PassType", battlePassType).Add("ActivityTime", id).Send();
}

// Takes three ints in a row, sent as grade, unlock and cost in that order.
void LogEvent::Brund_Pass_Cost(BattlePassType battlePassType, int GradeNum, int UnlockNum, int CostNum) {
    Track("Brund_Pass_Cost")
        .Add("PassType", battlePassType)
        .Add("GradeNum", GradeNum)
        .Add("UnlockNum", UnlockNum)
        .Add("CostNum", CostNum)
        .Send();
}

// isFree picks the word for ActivityType: true sends "Free", false sends "Buy".
void LogEvent::Brund_Pass_Reward(BattlePassType battlePassType, int GradeNum, int ClaimNum, bool isFree) {
    Track("Brund_Pass_Reward")
        .Add("PassType", battlePassType)
        .Add("GradeNum", GradeNum)
        .Add("ClaimNum", ClaimNum)
        .Add("ActivityType", isFree ? "Free" : "Buy")
        .Send();
}

void LogEvent::Brund_Pass_Click(BattlePassType battlePassType, int GradeNum, Words Type) {
    // Stored as a string of its own, so it outlasts the caller's text. It has to be set here,
    // before the buy is reported, or that event would carry the previous origin.
    lastPurchase->passBuyType = Type;
    Track("Brund_Pass_Click").Add("PassType", battlePassType).Add("GradeNum", GradeNum).Add("Type", Type).Send();
}

// Type is the origin kept by the latest pass click in this run, or "Activity" if there was none.
// The pass type given here is not compared with the one that was clicked.
void LogEvent::Brund_Pass_Buy(BattlePassType battlePassType, int GradeNum) {
    Track("Brund_Pass_Buy")
        .Add("PassType", battlePassType)
        .Add("GradeNum", GradeNum)
        .Add("Type", lastPurchase->passBuyType)
        .Send();
}

// Reads the origin without clearing it, so repeated callbacks report the same Type until the next
// click.
void LogEvent::Brund_Pass_Callback(BattlePassType battlePassType, int GradeNum) {
    Track("Brund_Pass_Callback")
        .Add("PassType", battlePassType)
        .Add("GradeNum", GradeNum)
        .Add("Type", lastPurchase->passBuyType)
        .Send();
}
