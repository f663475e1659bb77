// The board, the bag and the player's currencies.

#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "enums/BagType.h"
#include "platform/core/PerRun.h"
#include "services/analytics/AnalyticsHooks.h"
#include "services/analytics/LogEvent.h"

namespace {

// A currency's count goes by `countKey`; its events, if it has any, are "<events>_Get" and "<events>_Use".
struct Currency {
    MyItemType kind;
    std::string_view countKey;
    std::string_view events;
};

// Searched from the front by kind, so a second entry for the same kind would not be reached.
// ItemChanged reports nothing for a kind that is missing here.
constexpr Currency currencies[] = {
    {MyItemType::Gold, "CoinNum", "Coins"},
    {MyItemType::Gems, "GemsNum", "Gems"},
    {MyItemType::Energy, "EnergyNum", "Energy"},
    {MyItemType::EnergyExtra, "EnergyExtraNum", "EnergyExtra"},
    {MyItemType::Gold2, "Coin2Num", "Coins2"},
    {MyItemType::GoldBlack, "GoldBlackScore", "BlackGoldPoints"},
    {MyItemType::WishingCoin, "WishCoinNum", "WishCoin"},
    {MyItemType::WishingTicket, "WishTicketNum", ""},
    {MyItemType::WishingValue, "WishScore", ""},
    {MyItemType::TowerCoin, "TowerCoinNum", "TowerCoin"},
};

PerRun<std::deque<int>> BattleEnergyCache;
PerRun<std::deque<int>> BattleOutputItemCache;

// The queue must not be empty, which tickUpdate checks first. The id dates from the move on the
// board, but Day_ID is read when the event leaves.
LogEvent& trackOldest(std::string_view eventName, std::deque<int>& queue) {
    const int id = queue.front();
    queue.pop_front();
    return LogEvent::ins().Track(eventName).Add("Day_ID", DB::Order().GetDay(BattleType::battle)).Add("ItemId", id);
}

// The merge-all prop is told apart on a gold-black board.
std::string_view propName(std::string_view itemType) {
    const std::optional<AnalyticsHooks::Board> battle = AnalyticsHooks::installed().boardPlayed();
    // The result points at a literal or at the caller's own text, so it must be used while that
    // text lives; Add copies it. With no board in play the name passes unchanged.
    return itemType == "MergeAll" && battle && battle->isGoldBlack ? "MergeAllGoldBlackNormal" : itemType;
}

const char* bubbleKind(bool isAd) {
    return isAd ? "AD" : "Gem";
}

LogEvent& withGenerator(LogEvent& event, const cfbt_product& row) {
    return event.Add("OutPutGrade", row.level)
        .Add("OutPutId", row.id)
        .Add("IsBox", row.getCreatorType() == ProductCreatorType::Box);
}

LogEvent& withBagSlots(LogEvent& event, BagType bag = BagType::Common) {
    const int unlocked = AnalyticsHooks::installed().bagSlotsOpen(bag);
    // With 12 slots open out of at most 30, OpenNum is 12 and LockNum is 18. Both counts must come
    // from the same bag.
    return event.Add("OpenNum", unlocked).Add("LockNum", AnalyticsHooks::installed().bagSlotsMost(bag) - unlocked);
}

}  // namespace

void LogEvent::Consume_Energy(int itemId) {
    BattleEnergyCache->push_back(itemId);
}

void LogEvent::Output_Item(int itemId, Words) {
    // The second argument is ignored; only the id is queued.
    BattleOutputItemCache->push_back(itemId);
}

void LogEvent::tickUpdate() {
    // One event leaves per call, energy first: with two energy ids and one item id waiting, the
    // item leaves on the third call.
    if (!BattleEnergyCache->empty()) {
        const std::optional<AnalyticsHooks::Board> battle = AnalyticsHooks::installed().boardPlayed();
        // Without a board, plain Energy is taken. The kind and the remaining amount describe the
        // moment of sending, not the moment when the id was queued.
        const MyItemType energy = battle ? battle->energy : MyItemType::Energy;
        trackOldest("Consume_Energy", *BattleEnergyCache)
            .Add("Type", energy)
            .Add("Remaining_energy", DB::User().getItem(energy))
            .Send();
    } else if (!BattleOutputItemCache->empty()) {
        trackOldest("Output_Item", *BattleOutputItemCache).Send();
    }
}

void LogEvent::ItemChanged(MyItemType tp, int allValue, int value, Words tag) {
    const Currency* currency = std::ranges::find(currencies, tp, &Currency::kind);
    // An unlisted kind leaves here, before a saved counter or the shared bag is touched.
    if (currency == std::end(currencies)) return;

    const int amount = std::abs(value);
    // A change of 1 or more is a gain; 0 and below take the spending side. Only Gems and Energy
    // feed the saved spending totals.
    const bool isSpend = value < 1;
    if (isSpend && tp == MyItemType::Gems) DB::Track().UserGem += amount;
    if (isSpend && tp == MyItemType::Energy) DB::Track().UserEnergy += amount;

    if (!currency->events.empty()) {
        // Gems falling from 100 to 70 arrive as allValue 70 and value -30: UserGem grows by 30,
        // and the event is Gems_Use with GemsNum 30 and NowNum 70.
        Track(fmt::format("{}_{}", currency->events, isSpend ? "Use" : "Get"));
        Add(currency->countKey, amount).Add("NowNum", allValue).Add("Type", tag).Send();
    }
    // This must follow Send, because UserSet clears the shared bag. Under the same key the user
    // property holds the new total, 70 in that example, where the event holds the change.
    // Currencies without events get this update too.
    UserSet(currency->countKey, allValue);
}

void LogEvent::Start_Begin_Game(bool isReopen) {
    Track("Start_Begin_Game").Add("ReScenes", isReopen).Send();
}

void LogEvent::New_Map_Create(BattleType battleType, int ProductCount, bool ReScenes, int ReNum) {
    // Send adds no OpenScene to this name, so the board's type travels as a property of its own.
    Track("New_Map_Create")
        .Add("battleType", battleType)
        .Add("ProductCount", ProductCount)
        .Add("ReScenes", ReScenes)
        .Add("ReNum", ReNum)
        .Send();
}

void LogEvent::Merge_Item(int dayId, int itemId) {
    Track("Merge_Item").Add("Day_ID", dayId).Add("ItemId", itemId).Send();
}

void LogEvent::Item_Drops(int id, int rank, int num) {
    Track("Item_Drops").Add("Item_ID", id).Add("Item_Rank", rank).Add("ItemNum", num).Send();
}

void LogEvent::Item_Use(Words itemType, int rank, int num) {
    Track("Item_Use").Add("ItemType", propName(itemType)).Add("Item_Rank", rank).Add("ItemNum", num).Send();
}

void LogEvent::Item_Get(Words itemType, int rank, Words type, int num) {
    Track("Item_Get")
        .Add("ItemNum", num)
        .Add("ItemType", propName(itemType))
        .Add("Item_Rank", rank)
        .Add("Type", type)
        .Send();
}

void LogEvent::Item_Ads() {
    Track("Item_Ads").Send();
}

void LogEvent::Product_Tool_Use(int ToolId, int BlockType) {
    Track("Product_Tool_Use").Add("ToolId", ToolId).Add("BlockType", BlockType).Send();
}

void LogEvent::Product_Tool_Get(int ToolId, int BlockType, Words Type) {
    Track("Product_Tool_Get").Add("ToolId", ToolId).Add("BlockType", BlockType).Add("Type", Type).Send();
}

void LogEvent::SleepProduction(int Output_Level, int Output_ID, int Day_ID, Words SleepType) {
    Track("SleepProduction")
        .Add("Output_Level", Output_Level)
        .Add("Output_ID", Output_ID)
        .Add("Day_ID", Day_ID)
        .Add("SleepType", SleepType)
        .Send();
}

void LogEvent::OutPut_Get(Words Type, int OutPutId) {
    const cfbt_product* row = DataCfg::GetProduct(OutPutId);
    // An unknown id or a creator type of INVALID ends here, before Track, so the shared bag stays
    // as it was.
    if (!row || row->getCreatorType() == ProductCreatorType::INVALID) return;
    withGenerator(Track("OutPut_Get").Add("Type", Type), *row).Send();
}

void LogEvent::OutPut_Sell(int OutPutId) {
    // Only a missing row stops this event; the creator type decides nothing but IsBox.
    if (const cfbt_product* row = DataCfg::GetProduct(OutPutId)) withGenerator(Track("OutPut_Sell"), *row).Send();
}

void LogEvent::Bubble_Appear(bool isAd, int BubbleNum, int BubbleId) {
    Track("Bubble_Appear").Add("Type", bubbleKind(isAd)).Add("BubbleNum", BubbleNum).Add("BubbleId", BubbleId).Send();
}

void LogEvent::Bubble_Get(bool isAd, int BubbleNum, int BubbleId) {
    Track("Bubble_Get")
        .Add("Type", bubbleKind(isAd))
        .Add("BubbleNum", BubbleNum)
        .Add("BubbleId", BubbleId)
        .Add("GetType", bubbleKind(isAd))
        .Send();
}

void LogEvent::Box_Open(Words OpenType, int OutPutNum, int OutPutGrade, int OutPutId) {
    Track("Box_Open")
        .Add("OpenType", OpenType)
        .Add("OutPutNum", OutPutNum)
        .Add("OutPutGrade", OutPutGrade)
        .Add("OutPutId", OutPutId)
        .Send();
}

void LogEvent::RewardPop_Click(int RewardNum) {
    Track("RewardPop_Click").Add("RewardNum", RewardNum).Send();
}

void LogEvent::Product_Sell(int ProductId, int gold) {
    // The board is added by hand because this name is not in the list that Send checks. The same
    // holds for Product_Revocation and the BackPack events.
    Track("Product_Sell").OpenScene().Add("ProductId", ProductId).Add("Gold", gold).Send();
}

void LogEvent::Product_Revocation(int ProductId) {
    Track("Product_Revocation").OpenScene().Add("ProductId", ProductId).Send();
}

void LogEvent::Portal_Click() {
    Track("Portal_Click").Send();
}

void LogEvent::Portal_Close_Click(Words Download, int64_t Time) {
    Track("Portal_Close_Click").Add("Download", Download).Add("Time", Time).Send();
}

void LogEvent::Scene_Click() {
    Track("Scene_Click").Send();
}

void LogEvent::BackPack_Open(bool IsFull, int SceneNum) {
    Track("BackPack_Open").OpenScene().Add("IsFull", IsFull).Add("SceneNum", SceneNum);
    // Track filled the shared bag and returned this same object, so the chain can go on from here.
    // No bag is named, so the Common slots are counted.
    withBagSlots(*this).Send();
}

void LogEvent::BackPack_Buy(BagType bagType, bool IsFull, int SceneNum, Words Type) {
    Track("BackPack_Buy").OpenScene().Add("BagType", bagType).Add("IsFull", IsFull).Add("SceneNum", SceneNum);
    // The slots are those of the bag given, counted now, so whether a newly bought one is included
    // depends on when the caller reports.
    withBagSlots(*this, bagType).Add("Type", Type).Send();
}

void LogEvent::BackPack_Store(int ProductId, bool IsFull, int SceneNum) {
    Track("BackPack_Store").OpenScene().Add("ProductId", ProductId).Add("IsFull", IsFull).Add("SceneNum", SceneNum);
    withBagSlots(*this).Send();
}

void LogEvent::BackPack_Out(int ProductId) {
    withBagSlots(Track("BackPack_Out").OpenScene().Add("ProductId", ProductId)).Send();
}

void LogEvent::Level_Up(int dayId, int levelId) {
    // Send passes this event to attribution as well, and adds no OpenScene.
    Track("Level_Up").Add("Day_ID", dayId).Add("Level_ID", levelId).Send();
}

void LogEvent::BlackGoldItem_Production(int ItemId, Words Type) {
    Track("BlackGoldItem_Production").Add("ItemId", ItemId).Add("Type", Type).Send();
}

void LogEvent::BlackGold_Collection(int ItemId, int BlackScore, Words Type) {
    Track("BlackGold_Collection").Add("ItemId", ItemId).Add("BlackScore", BlackScore).Add("Type", Type).Send();
}

void LogEvent::Goldbook_Open() {
    Track("Goldbook_Open").Send();
}

void LogEvent::GoldBook_Item_Page_Switch(int pageId, int balckScore, int ProductCount) {
    Track("GoldBook_Item_Page_Switch")
        .Add("PageID", pageId)
        .Add("BlackScore", balckScore)
        .Add("ProductCount", ProductCount)
        .Send();
}

void LogEvent::BlackGoldExchange_Open() {
    Track("BlackGoldExchange_Open").Send();
}

void LogEvent::BlackGoldExchange_Reward(int exchangeID) {
    Track("BlackGoldExchange_Reward").Add("ExchangeID", exchangeID).Send();
}

void LogEvent::BlackGoldAssets_Ranking_Open(int BlackScore, int RankNum, bool MakingList) {
    // MakingList goes out as the word True or False, so analytics gets a string here and not a
    // JSON flag, as it does for IsFull. A bool always has a text, so the dereference always finds
    // one.
    Track("BlackGoldAssets_Ranking_Open")
        .Add("BlackScore", BlackScore)
        .Add("RankNum", RankNum)
        .Add("MakingList", *EventValue(MakingList).text())
        .Send();
}
