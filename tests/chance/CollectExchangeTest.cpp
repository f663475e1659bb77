/*
 * Plays the event in which tokens are swapped for prizes, row by row, and checks prices,
 * refreshes, periods and prizes that cannot be given. SetUp writes a table with two rows, starts
 * the game and hands out 12 tokens; the tests then open the panel, confirm an exchange and compare
 * the manager's answers with the item counts. Rows on the panel count from 0 while the manager's
 * indexes count from 1, so exchange(0) goes with taken(1).
 */
#include "chance/EventsList.h"
#include "chance/collect/CollectExchangeManager.h"
#include "chance/collect/screens/CollectExchangePanel.h"
#include "data/modules/chance/CollectExchangeActivity.h"
#include "data/player/Ancient.h"
#include "economy/EconomyFixture.h"
#include "economy/rewards/screens/RewardPop.h"
#include "framework/language/LanguageManager.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"

namespace {

using enum MyItemType;

constexpr MyItemType token = CollectItem503;

// A period that runs on the test clock's day, with two rows of 5 and 8 tokens.
class CollectExchangeTest : public EconomyTest {
protected:
    void SetUp() override {
        // An entry of the reward list reads as index, item, amount and price: "1,4,30,5" is row 1,
        // giving 30 of item 4 for 5 tokens.
        TestTables::replace("cfg_collect_exchange", R"({
            "1": {"OpenTime": "2024.4.29-2024.5.5", "myItemType": 503, "consumeTypeDes": "Swap_Token503",
                  "lotteryRewardItemList": "1,4,30,5|2,1,200,8", "activityBgName": "exchangeTop",
                  "tipsBoxImage": "cardGameTips",
                  "tipsBoxDesList": "Swap_Tips1,Swap_Tips2"},
            "2": {"OpenTime": "2024.5.6-2024.5.12", "myItemType": 503, "lotteryRewardItemList": "1,4,30,5"}})");
        TestTables::setConstants(R"({"collectExchangeOpenLevel": 1, "isOpenCollectExchangeRefresh": true,
                                     "collectExchangeTodayRefreshFreeCount": 1})");
        start();
        // One token short of both rows, which cost 5 and 8 together, so a test can run out of
        // them.
        DB::User().changeItem(token, 12);
    }

    void open() {
        // The panel is opened only while the period runs; otherwise the helper ends here and the
        // taps that follow find no panel.
        ASSERT_EQ(CollectExchangeManager::ins().GetActivityState(), ActivityState::During);
        GUIManager::addPop<CollectExchangePanel>();
        game.wait(0.6);
    }

    // Taps a row by its place on the panel, from 0, and confirms. The player must own enough
    // tokens, or no dialog comes up to confirm.
    void exchange(int row) {
        player.tap(fmt::format("CollectExchangePanel/row[{}]", row));
        game.wait(0.5);
        player.tap("CollectExchangeConfirmPop/_confirmBtn");
        game.wait(1);
    }

    // Takes the index from the table, which starts at 1.
    static bool taken(int index) { return CollectExchangeManager::ins().CheckIndexOpen(index); }
};

// The list of events holds the exchange's pictures that the tables name, the header's, the tokens' icon and the
// prizes', ready on the atlas's pages while it shows the exchange running, so that the panel's first frames send none
// of them to the graphics card and wait for none.
class CollectExchangeFromTheListTest : public CollectExchangeTest {
protected:
    void SetUp() override {
        // The list is set up first, because the base SetUp starts the game.
        listTheEventAlone(9, "EntranceBingoName");
        CollectExchangeTest::SetUp();
    }
};

TEST_F(CollectExchangeFromTheListTest, TheListOfEventsHoldsThePanelsPicturesReady) {
    // What its first frames send of its texts' glyphs, some 300 KB, and less than the icons of its tokens and prizes
    // and its sign of help, which come to 240 more.
    constexpr int64_t glyphsBytes = 360'000;
    Window& window = player.window();
    drawFramesWithTimeAhead(1);
    goHome();
    player.tap("ActivityEntrance");
    restWithTimeAhead(40);
    ASSERT_TRUE(player.sees("ActivityEntrancePop/_activityEnterButton"));
    // Empties the counter, so that the reading at the end covers just the tap and the three frames
    // after it.
    window.takeBytesUploaded();
    player.tap("ActivityEntrancePop/_activityEnterButton");
    const Ref<Node> panel = player.find("CollectExchangePanel");
    ASSERT_TRUE(panel);
    // Before its first frame is drawn, which would ask for what it finds missing.
    EXPECT_EQ(expectOnThePagesAsDrawn(*panel, {"_activityBg"}), 1) << "the header";
    drawFramesWithTimeAhead(3);
    ASSERT_TRUE(GUIManager::findPop<CollectExchangePanel>());
    EXPECT_LT(window.takeBytesUploaded(), glyphsBytes);
}

TEST_F(CollectExchangeTest, EachRowIsTakenOnceUntilAllHaveBeenAndTheListStartsOver) {
    open();
    const int goldBefore = gold();
    // The second row costs 8 of the 12 tokens and gives 200 gold.
    exchange(1);
    EXPECT_EQ(owned(token), 4);
    EXPECT_TRUE(taken(2));
    EXPECT_TRUE(GUIManager::findPop<RewardPop>());
    while (GUIManager::findPop<RewardPop>()) player.back(), game.wait(0.5);
    game.wait(2);
    EXPECT_EQ(gold(), goldBefore + 200);

    // The 4 tokens left do not pay for the first row's 5, so a tip appears and no dialog opens.
    player.tap("CollectExchangePanel/row[0]");
    game.wait(0.2);
    EXPECT_EQ(player.textOf("StoryTip"), Language::LanguageManager::Instance().getLang("lang2098"));
    EXPECT_FALSE(GUIManager::findPop<CollectExchangeConfirmPop>());

    // The fifth token makes the exchange possible. It takes the last row, so the list starts over
    // and both rows read as free again.
    DB::User().changeItem(token, 1);
    exchange(0);
    EXPECT_EQ(owned(token), 0);
    EXPECT_FALSE(taken(1));
    EXPECT_FALSE(taken(2));
}

TEST_F(CollectExchangeTest, AConfirmationThatIsClosingTakesNoSecondTap) {
    open();
    player.tap("CollectExchangePanel/row[0]");
    game.wait(0.5);
    // Two taps that reach the button before the dialog has started to close.
    const Ref<Button> confirm = player.find("CollectExchangeConfirmPop/_confirmBtn")->get<Button>();
    // The handler is called directly, twice with no frame between, so the dialog itself has to
    // refuse the second call.
    confirm->onClick();
    confirm->onClick();
    game.wait(1);
    // 12 less 5 is 7; a second payment would have left 2.
    EXPECT_EQ(owned(token), 7);
}

TEST_F(CollectExchangeTest, APrizeThatIsOwnedAlreadyReadsAsTaken) {
    // The second row offers room 1001, which the player is given below without any exchange.
    TestTables::replace("cfg_collect_exchange", R"({"1": {"OpenTime": "2024.4.29-2024.5.5", "myItemType": 503,
                                                         "lotteryRewardItemList": "1,4,30,5|2,104,1001,8"}})");
    DB::Ancient().RewardRooms.Add(1001);
    open();
    EXPECT_TRUE(taken(2));
    // The first row can still be taken, so the owned room alone does not finish the list.
    EXPECT_FALSE(CollectExchangeManager::ins().IsPeriodsFinish());
    exchange(0);
    // Taking the last row that can be given starts the list over.
    EXPECT_FALSE(taken(1));
}

TEST_F(CollectExchangeTest, APrizeThatTheServerRefusesIsOwedAndTheListGoesOn) {
    // The first row now pays 10 gems, a prize that waits for the server.
    TestTables::replace("cfg_collect_exchange", R"({"1": {"OpenTime": "2024.4.29-2024.5.5", "myItemType": 503,
                                                         "lotteryRewardItemList": "1,2,10,5|2,1,200,8"}})");
    const int gemsBefore = gems();
    open();
    refuseSaves();
    exchange(0);
    EXPECT_FALSE(GUIManager::findPop<RewardPop>());
    // The tokens are spent and the row is booked at once; just the gems stay owed until the server
    // answers again.
    EXPECT_EQ(owned(token), 7);
    EXPECT_TRUE(taken(1));
    EXPECT_EQ(gems(), gemsBefore);
    game.server().traffic.heal();
    game.wait(12);
    EXPECT_EQ(gems(), gemsBefore + 10);
}

TEST_F(CollectExchangeTest, RefreshesAreFreeOnceADayAndThenClimbInGems) {
    TestTables::setConstants(R"({"collectExchangeRefreshBasicGemsConsume": 10, "collectExchangeRefreshGemDelta": 5,
                                 "collectExchangeRefreshGemLimit": 18})");
    open();
    CollectExchangeManager& manager = CollectExchangeManager::ins();
    EXPECT_EQ(manager.GetRefreshGemConsume(), 10);
    player.tap("CollectExchangePanel/_refreshFreeBtn");
    EXPECT_EQ(manager.FreeRefreshCount(), 0);
    // The free refresh moves the price too, from 10 to 15, though it cost nothing.
    EXPECT_EQ(manager.GetRefreshGemConsume(), 15);
    // While the reset plays, refreshes wait.
    const int gemsBefore = gems();
    player.tap("CollectExchangePanel/_refreshBtn");
    EXPECT_EQ(gems(), gemsBefore);
    game.wait(1);
    player.tap("CollectExchangePanel/_refreshBtn");
    game.wait(1);
    EXPECT_EQ(gems(), gemsBefore - 15);
    // 15 and 5 more would be 20, but the limit holds the price at 18.
    EXPECT_EQ(manager.GetRefreshGemConsume(), 18);
}

TEST_F(CollectExchangeTest, ANewPeriodStartsAFreshListAndKeepsTheLifetimeCounts) {
    open();
    exchange(0);
    while (!GUIManager::popIsEmpty()) player.back(), game.wait(0.5);
    // Read before the restart, to be compared with the count in the new period.
    const int opened = DB::CollectExchangeActivity().OpenPanelCount;
    EXPECT_EQ(DB::CollectExchangeActivity().TotalExchangeCount, 1);

    restart(6 * 86'400);
    CollectExchangeManager& manager = CollectExchangeManager::ins();
    // The save still holds the first period, which is over by now. The refresh is what moves it to
    // the second.
    EXPECT_EQ(manager.GetActivityState(), ActivityState::Ending);
    manager.refresh(false);
    EXPECT_EQ(manager.GetActivityState(), ActivityState::During);
    EXPECT_EQ(DB::CollectExchangeActivity().Period, 2);
    EXPECT_FALSE(taken(1));
    EXPECT_EQ(DB::CollectExchangeActivity().OpenPanelCount, opened);
    EXPECT_EQ(DB::CollectExchangeActivity().TotalExchangeCount, 1);
    EXPECT_EQ(manager.FreeRefreshCount(), 1);
}

TEST_F(CollectExchangeTest, APeriodThatEndsWhileTheGameRunsGivesWayToTheNextOnComingHome) {
    CollectExchangeManager& manager = CollectExchangeManager::ins();
    ASSERT_EQ(manager.GetActivityState(), ActivityState::During);
    // The clock jumps while the game runs, with no restart and no refresh by hand: coming home has
    // to start the next period.
    game.moveClock(6 * 86'400);
    game.wait(1);
    goHome();
    game.wait(1);
    EXPECT_EQ(manager.GetActivityState(), ActivityState::During);
    EXPECT_EQ(DB::CollectExchangeActivity().Period, 2);
}

}  // namespace
