/*
 * Checks that the modules behind boards, orders, passes, cards and tower rooms keep their rules in
 * memory and in storage. A test changes a module through DB and reads it back, and some tests also
 * look at the device's preferences or at the bodies posted to the server. Where storage matters,
 * restart() stands between the change and the check, since a value read before it could come from
 * memory alone. Board contents go in through flushToSave, which takes items paired with their
 * table rows and, apart from them, the items that have no row.
 */
#include "SaveFixture.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RankingRows.h"
#include "data/modules/activities/BattlePass.h"
#include "data/modules/activities/Pass.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/GoldBlack.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/modules/offers/WeeklyCard.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/User.h"
#include "data/store/AssembleDB.h"
#include "framework/events/EEvent.h"
#include "support/TestTables.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr BattleType Main = BattleType::battle;
constexpr BattleType Branch = BattleType::battleCopy1;

class ModulesTest : public SaveTest {
protected:
    // Flushes a board that holds an item of its own, 1, and the given any-board items in its bag.
    static void flush(BattleType board, BattlePropertyType kind, const std::vector<int>& baggedIds) {
        // The row's battleType decides where an item belongs. A row of the board itself makes the
        // item the board's own, while a row of anyBattle makes it one of the common items that
        // boards share.
        const cfbt_product ownRow{.battleType = board}, sharedRow{.battleType = BattleType::anyBattle};
        // A deque leaves its elements in place when it grows at the end, so the pointers collected
        // in items stay valid. A vector could move the records at the next emplace_back.
        std::deque<ProductData> records{{.id = 1, .pState = ProductPutState::Bag}};
        std::vector<DataCenter::Products::LiveItem> items{{&records.back(), &ownRow}};
        for (const int id : baggedIds) {
            items.push_back({&records.emplace_back(ProductData{.id = id, .pState = ProductPutState::Bag}), &sharedRow});
        }
        DB::Products().flushToSave(board, kind, items, {});
    }

    // Compares by id alone and keeps the order of the records, so the ElementsAre checks below
    // also fix the order in which items come back.
    static std::vector<int> idsOf(const auto& records) {
        std::vector<int> ids;
        for (const auto& record : records) ids.push_back(record->id);
        return ids;
    }
    static std::vector<int> commonIds() { return idsOf(DB::Products().getCommonDatas()); }
};

TEST_F(ModulesTest, ABoardIsPostedAsRowsOfIntegers) {
    loginAsGuest();
    // Drops what the login sent, so that posts().at(0) is the request that carries the board.
    traffic().forgetRequests();
    const cfbt_product sharedRow{.battleType = BattleType::anyBattle};
    ProductData generator{.id = 103, .row = 2, .col = 3, .bubbleTimes = 12.9f};
    // The second creator holds nothing but defaults. It gets no integers in the posted row and is
    // gone after the restart.
    generator.pcDatas = {
        std::make_shared<ProductCreatorData>(ProductCreatorData{.id = 5, .shopCount = 9, .mats = {41}}),
        std::make_shared<ProductCreatorData>()};
    const auto unknown = std::make_shared<ProductData>(ProductData{.id = 999});
    DB::Products().flushToSave(Main, BattlePropertyType::Level, {{&generator, &sharedRow}}, {unknown});
    // A flush with both lists empty does not wipe the board: the post still carries both items,
    // and the generator is read back after the restart.
    DB::Products().flushToSave(Main, BattlePropertyType::Level, {}, {});
    settle();
    // In the first row 2,3 are row and col, and 12 is bubbleTimes without its fraction. The 8
    // counts the integers that follow for the creator: 5 is its id, 9 its shopCount, and the last
    // 1 says that one mat follows, 41. The second integer is 1 for the item handed over as unknown
    // and 0 for the generator. An item without a place has -1,-1.
    EXPECT_EQ(posts().at(0), R"({"Products.compressDatas.battle":[{"d":[103,0,1,1,2,0,2,3,12,0,8,5,0,9,0,0,0,1,41]},)"
                             R"({"d":[999,1,1,1,2,0,-1,-1,0,0,0]}]})");

    restart();
    // The expected copy is cut down to what the integers can hold: 12.9 becomes 12, and the
    // default creator goes.
    generator.bubbleTimes = 12;
    generator.pcDatas.pop_back();
    EXPECT_EQ(toJsonText(DB::Products().getDatasWithCommon(Main, true).at(0)), toJsonText(generator));
}

TEST_F(ModulesTest, CommonItemsTravelWithThePlayer) {
    flush(Main, BattlePropertyType::Level, {20, 21});
    flush(BattleType::tower201, BattlePropertyType::Tower, {30});
    flush(BattleType::battleCopy21, BattlePropertyType::GoldBlack, {});
    // The tower keeps its shared item 30 in its own data, and neither the tower's flush nor the
    // GoldBlack one touches the common list. Branch has stored nothing yet and so gets just 20 and
    // 21.
    EXPECT_THAT(idsOf(DB::Products().getDatasWithCommon(BattleType::tower201, false)), ElementsAre(1, 30));
    EXPECT_THAT(idsOf(DB::Products().getDatasWithCommon(Branch, true)), ElementsAre(20, 21));

    // Branch now carries the common items, so its flush replaces the list and 20 is gone. The
    // flush of Main that follows still stores item 1 for Main but may not bring 20 back.
    flush(Branch, BattlePropertyType::Level, {21});
    flush(Main, BattlePropertyType::Level, {20, 21});
    EXPECT_THAT(commonIds(), ElementsAre(21)) << "the hidden main board's copies are stale";
    EXPECT_THAT(idsOf(DB::Products().getDatasWithCommon(Main, false)), ElementsAre(1));

    // Once Main is named as holder its flush counts again, and a bag without shared items empties
    // the common list.
    DB::Products().setCommonHolder(Main);
    flush(Main, BattlePropertyType::Level, {});
    EXPECT_THAT(commonIds(), IsEmpty());
}

// An item whose row is gone, say after an update of the tables, is kept where it was read from. A new board reads the
// shared list alone.
TEST_F(ModulesTest, AnUnknownSharedItemOutlivesTheSideBoardThatCarriedIt) {
    flush(Main, BattlePropertyType::Level, {20});
    const ProductDataList carried = DB::Products().getCommonDatas();
    ASSERT_THAT(idsOf(carried), ElementsAre(20));
    const cfbt_product ownRow{.battleType = Branch};
    ProductData own{.id = 1};
    // The carried item goes into the second list because there is no row to pair it with. It must
    // not turn into an item of Branch, or clearing that board would delete it.
    DB::Products().flushToSave(Branch, BattlePropertyType::Level, {{&own, &ownRow}}, {carried.at(0)});
    EXPECT_THAT(idsOf(DB::Products().getDatasWithCommon(Branch, false)), ElementsAre(1));

    DB::Products().clearBattleDatas(Branch);
    EXPECT_THAT(commonIds(), ElementsAre(20));
}

TEST_F(ModulesTest, OnlyASideBoardIsClearedAndItsLinesOpenAgain) {
    constexpr int Basket = 103;
    DataCenter::Products& products = DB::Products();
    for (const BattleType board : {Main, Branch}) {
        flush(board, BattlePropertyType::Level, {});
        // The first call returns the id of the opened line. A repeated call for the same basket
        // returns 0, which means that nothing was opened.
        const int line = products.addCreateLines(board, Basket);
        EXPECT_EQ(products.addCreateLines(board, Basket), 0);
        // The delta counts from the level at which the line was first opened, and neither the
        // clearing nor the reopening resets it. Branch opens its line after Main's pass has added
        // 3 levels, so its delta is 3 as well, not 6.
        DB::User().Level += 3;
        products.clearBattleDatas(board);
        EXPECT_EQ(products.isEmpty(board), board == Branch);
        EXPECT_EQ(products.addCreateLines(board, Basket) != 0, board == Branch);
        EXPECT_EQ(products.getCreatorLineLevelDelta(board, line), 3);
    }
}

TEST_F(ModulesTest, OlderKeysAreTakenOverOnce) {
    device().setString("Products.saveProductDatas.battle", R"([{"id":1001,"row":0,"col":1}])");
    device().setString("Products.commonDatas", R"([{"id":20,"pState":2}])");
    device().setString("Order.orders.battle", R"([{"id":0}])");
    device().setString("Order.orderSpecials.battle", R"([{"id":-1,"type":2}])");
    device().setInt("Pass.isPurchase", 1);
    // The second start finds the data already taken over. Items or orders would appear twice if
    // the old keys were added again.
    for (int start = 0; start < 2; ++start) {
        restart();
        EXPECT_THAT(idsOf(DB::Products().getDatasWithCommon(Main, true)), ElementsAre(20, 1001));
        EXPECT_THAT(idsOf(DB::Order().getOrdersAll(Main)), ElementsAre(0, -1));
        EXPECT_THAT(DB::Pass().BuyRecord.Get(), ElementsAre(1));
    }

    // The old shared list returns while the new one is empty. A flush without shared items has to
    // win over it, and writing the local data must not revive item 20.
    device().setString("Products.commonDatas", R"([{"id":20,"pState":2}])");
    DB::Products().CommonCompressDatas.Clear();
    restart();
    flush(Main, BattlePropertyType::Level, {});
    DB::Products().Asse->WriteLocalData();
    EXPECT_THAT(commonIds(), IsEmpty());
}

TEST_F(ModulesTest, SpecialOrdersLeadTheStrip) {
    OrderDataList orders;
    for (const OrderData& order :
         {OrderData{.id = 0}, OrderData{.id = -1, .type = OrderType::OrderSpecial}, OrderData{.id = -2, ._sort_id = 5},
          OrderData{.id = -3}, OrderData{.id = -4, .type = OrderType::OrderOthers, ._sort_id = 200}}) {
        orders.push_back(std::make_shared<OrderData>(order));
    }
    // The list is present but empty, which differs from order -3, where it is not set. The
    // difference has to survive the restart.
    orders[0]->rewardDatas.emplace();
    DB::Order().addOrders(Main, orders);
    // The special order comes first although it has no _sort_id. The others follow from the
    // largest _sort_id down, 200 before 5, and 0 and -3, which set none, stay in the order in
    // which they were added.
    EXPECT_THAT(idsOf(DB::Order().getOrdersAll(Main, true)), ElementsAre(-1, -4, -2, 0, -3));
    DB::Order().clearOrderByType(Main, OrderType::OrderSpecial);
    DB::Order().finishOrder(Main, -2);
    EXPECT_THAT(idsOf(DB::Order().getOrdersByType(Main, OrderType::Order)), ElementsAre(0, -3));

    restart();
    const OrderDataList& stored = DB::Order().getOrdersAll(Main);
    // The stored list has the sorted order, not the order of adding. The finished order -2 is
    // still in it, although getOrdersByType leaves it out.
    ASSERT_THAT(idsOf(stored), ElementsAre(-4, -2, 0, -3));
    EXPECT_TRUE(stored[2]->rewardDatas) << "priced at nothing";
    EXPECT_FALSE(stored[3]->rewardDatas) << "not priced";
}

TEST_F(ModulesTest, AGoldBlackCardIsNewOnlyOnce) {
    for (const BattleType board : {Main, Main, Branch}) {
        DB::GoldBlack().AddNewGetGoldBlackProduct(board, 6001);
        DB::Battle().addGoldBlackScore(board, 6001, 10);
    }
    // The second and third calls add nothing to the new cards, since 6001 is already known. The
    // record still counts three times, and the score is 3 * 10 = 30. The collection counts the
    // card once, for the board that got it first.
    EXPECT_EQ(device().getString("GoldBlack.newGetGoldBlackDict"), R"({"0":[6001]})");
    EXPECT_EQ(DB::Battle().GetGoldBlackRecord(6001), 3);
    EXPECT_EQ(DB::Battle().GetGoldBlackCollectCount(Main), 1);
    EXPECT_EQ(DB::Battle().GetGoldBlackCollectCount(Branch), 0);
    EXPECT_EQ(DB::Battle().getAllGoldBlackScore(), 30);
    DB::GoldBlack().RemoveNewGetGoldBlackID(6001);
    EXPECT_EQ(DB::GoldBlack().GetNewGetGoldBlackTotalCount(), 0);
}

TEST_F(ModulesTest, ClaimsLastUntilTheirPeriodEnds) {
    constexpr BattlePassType pass = BattlePassType::TimePass;
    cfbt_battlePass period;
    period.id = 8;
    DB::BattlePass().start(pass, period, 100, 200);
    // The id is that of the period started above. Level 2 is then claimed twice but is listed once
    // after the restart.
    DB::BattlePass().setBuySucc(pass, 8);
    DB::BattlePass().setLevelReward(pass, 2, true);
    DB::BattlePass().setLevelReward(pass, 2, true);
    EXPECT_FALSE(DB::Pass().isFreeReward(5));
    DB::Pass().FreePassReward.Set(5, true);
    DB::WeeklyCard().AddBuyNum(MyItemType::WeeklyCard);
    DB::WeeklyCard().ReceiveToDayWeeklyCardReward(MyItemType::WeeklyCard, 0, 77);

    restart();
    EXPECT_TRUE(DB::BattlePass().isBuy(pass));
    EXPECT_THAT(DB::BattlePass().getData(pass)->freeLevelRewards, ElementsAre(2));
    EXPECT_TRUE(DB::Pass().isFreeReward(5));
    EXPECT_EQ(device().getString("WeeklyCard.weeklyCardRewardRecordDict"),
              R"({"202":{"RecordDict":{"0":{"RewardID":77}}}})");
    // Leaving the period takes back the purchase and the claimed levels. Clearing the weekly card
    // drops its claims, but the number of cards bought stays 1.
    DB::BattlePass().setState(pass, ActivityState::NoStart);
    DB::WeeklyCard().ClearWeeklyTimeOutData(MyItemType::WeeklyCard);

    restart();
    EXPECT_FALSE(DB::BattlePass().isBuy(pass));
    EXPECT_THAT(DB::BattlePass().getData(pass)->freeLevelRewards, IsEmpty());
    EXPECT_EQ(DB::WeeklyCard().WeeklyCardRewardRecordDict.Count(), 0);
    EXPECT_EQ(DB::WeeklyCard().GetBuyNum(MyItemType::WeeklyCard), 1);
}

TEST_F(ModulesTest, ATowerRoomTakesOneBuildMoreThanItsLastStep) {
    TestTables::replace("cf_towerRoom", R"([{"id": 1}, {"id": 2}])");
    std::vector<std::string> events;
    EEvent::ins().On(EEventName::TowerRoomStepFinish,
                     [&](bool done, int id) { events.push_back(fmt::format("{} {}", done ? "done" : "step", id)); });
    EEvent::ins().On(EEventName::TowerRoomNewBuild, [&](int id) { events.push_back(fmt::format("new {}", id)); });
    cf_towerRoom room;
    // Steps count from 0, so a maxStep of 1 means two builds: the first reports a step, the second
    // finishes the room.
    room.maxStep = 1;
    for (int build = 0; build < 4; ++build) {
        // Read again before each build, because finishing room 1 moves RoomId on to 2.
        room.id = DB::Tower().RoomId;
        DB::Tower().roomStepFinish(room);
    }
    EXPECT_THAT(events, ElementsAre("step 1", "done 1", "new 2", "step 2", "done 2"));
    // Room 2 is finished but no row follows it, so the check leaves RoomId alone. Once the table
    // has a row 3, the same check moves on, and a player who had finished the last room can
    // continue.
    DB::Tower().roomMaxCheck();
    EXPECT_EQ(DB::Tower().RoomId, 2);

    TestTables::patch("cf_towerRoom", R"([{"id": 3}])");
    DB::Tower().roomMaxCheck();
    EXPECT_EQ(DB::Tower().RoomId, 3);
}

}  // namespace
