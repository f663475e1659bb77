/*
 * Checks saved lists that are kept per board: which board reopens next, the final reward of a
 * board that goes, and the mark for new stock in a shop. Each test sets the tables and the save
 * directly and then asks the save's own methods, without opening a board.
 */
#include "SaveFixture.h"
#include "data/modules/activities/DailyEvent.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/board/StoreProduct.h"
#include "data/player/Email.h"
#include "platform/core/DateTime.h"
#include "support/TestTables.h"

namespace {

constexpr BattleType TimeBoard = BattleType::battleCopy2;

using BoardListSaveTest = SaveTest;

TEST_F(BoardListSaveTest, TheRotationSkipsTheRunningBoardAndWraps) {
    TestTables::replace("cfbt_battleArea", R"({
        "2": {"id": 2, "battleType": 2, "battlePropertyType": 0, "openTime": "2024.1.1-2030.1.1"},
        "3": {"id": 3, "battleType": 3, "battlePropertyType": 0, "openTime": "2020.1.1-2020.2.1",
              "timeReopenUnlockId": 3}})");
    DB::BattleArea().Datas.Add(fromJsonText<std::shared_ptr<BattleAreaData>>(R"({"id": 2, "battleType": 2})"));
    // The first call ends at 3 and not at 2, the board that is in the save. With nothing beyond 3,
    // the second starts over at 1.
    DB::BattleArea().addTimeReopenId();
    EXPECT_EQ(DB::BattleArea().TimeReopenId, 3);
    DB::BattleArea().addTimeReopenId();
    EXPECT_EQ(DB::BattleArea().TimeReopenId, 1);
}

TEST_F(BoardListSaveTest, AnEarnedFinalRewardIsMailedOnceWhenItsBoardGoes) {
    TestTables::patch("cfbt_reward", R"({"777": {"id": 777, "items": "1,50"}})");
    // The unearned round comes first, while the mailbox is still empty, so its expected 0 means
    // something.
    for (const bool isEarned : {false, true}) {
        const auto event = DB::DailyEvent().GetData(TimeBoard);
        event->finallyRewardId = 777;
        event->taskEventKeys.set("2_1", 1);
        // The final reward is earned once the task's key is also among the rewards got; progress
        // in taskEventKeys alone is not enough.
        if (isEarned) event->taskEventRewardGot = {"2_1"};
        DB::DailyEvent().ClearData(TimeBoard);
        // The second call finds the board already cleared and must not send another mail.
        DB::DailyEvent().ClearData(TimeBoard);
        ASSERT_EQ(DB::Email().LocalEmailList.Count(), isEarned ? 1 : 0);
    }
    EXPECT_EQ(DB::Email().LocalEmailList[0]->rewardList.at(0).count, 50);
}

TEST_F(BoardListSaveTest, AShopShowsNewStockFromTheRefreshHourOfAnotherDay) {
    TestTables::setConstants(R"({"storeProductRefreshHour": 6})");
    // No shop has been saved for the board yet, and that counts as new stock.
    EXPECT_TRUE(DB::StoreProduct().IsCanShowStoreProductRedPoint(TimeBoard));
    const auto shop = DB::StoreProduct().GetStoreProductInfo(TimeBoard);
    shop->Products.push_back(std::make_shared<StoreProductData>());
    shop->DayOfYear = DateTime(2024, 5, 1).dayOfYear();
    // 1 May 2024 is day 122 of a leap year. At 23:00 it is still the same day, at 5:00 on day 123
    // the hour is below 6, and only at 6:00 do both conditions hold.
    for (const auto& [now, isNew] : {std::pair{DateTime(2024, 5, 1, 23), false},
                                     {DateTime(2024, 5, 2, 5), false},
                                     {DateTime(2024, 5, 2, 6), true}}) {
        game.clock.setUtcSeconds(now.stamp());
        EXPECT_EQ(DB::StoreProduct().IsCanShowStoreProductRedPoint(TimeBoard), isNew) << now.format();
    }
}

}  // namespace
