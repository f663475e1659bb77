#include "chance/EventsList.h"
#include "chance/collect/CollectLotteryManager.h"
#include "chance/collect/screens/CollectLotteryPanel.h"
#include "data/modules/chance/CollectLotteryActivity.h"
#include "data/player/Ancient.h"
#include "economy/EconomyFixture.h"
#include "economy/rewards/screens/RewardPop.h"

namespace {

using enum MyItemType;

constexpr MyItemType token = CollectItem502;

// A period on the test clock's day, dealing four cells of energy, and one free draw.
class CollectLotteryTest : public EconomyTest {
protected:
    void SetUp() override {
        setPool("4,10|4,20|4,30|4,40", 4);
        TestTables::setConstants(R"({"collectLotteryOpenLevel": 1, "collectLotteryPeriodFreeOpenCount": 1,
                                     "collectLotteryGoodsConsumeBasic": 5, "collectLotteryGoodsConsumeDelta": 5,
                                     "collectLotteryGoodsConsumeMaxLimit": 20, "collectLotteryGemsConsumeBasic": 10,
                                     "collectLotteryGemsConsumeDelta": 5, "collectLotteryGemsConsumeMaxLimit": 40})");
        start();
        game.vendors.ads.hasAds = false;
    }

    static void setPool(const std::string& items, int cells, const std::string& limits = "") {
        TestTables::replace("cfg_collect_lottery", fmt::format(R"({{
            "1": {{"OpenTime": "2024.4.29-2024.5.5", "myItemType": 502, "consumeTypeDes": "Lottery_Token502", "activityBgName": "lotteryTop",
                  "lotteryRewardItemList": "{}", "limitShowItemList": "{}", "rewardShowCount": {},
                  "tipsBoxImage": "cardGameTips", "tipsBoxDesList": "Lottery_Tips1"}},
            "2": {{"OpenTime": "2024.5.6-2024.5.12", "myItemType": 502, "lotteryRewardItemList": "{}",
                  "rewardShowCount": {}}}}})",
                                                               items, limits, cells, items, cells));
    }

    Ref<CollectLotteryPanel> open() {
        EXPECT_EQ(CollectLotteryManager::ins().GetActivityState(), ActivityState::During);
        const Ref<CollectLotteryPanel> panel = GUIManager::addPop<CollectLotteryPanel>();
        game.wait(0.6);
        return panel;
    }

    // Taps the button and waits for the cursor and the reward dialog, which it closes.
    void draw(const std::string& button) {
        player.tap("CollectLotteryPanel/" + button);
        game.waitUntil([] { return GUIManager::findPop<RewardPop>(); });
        while (GUIManager::findPop<RewardPop>()) player.back(), game.wait(0.5);
        game.wait(1);
    }

    static int closedCells() { return static_cast<int>(CollectLotteryManager::ins().GetNotOpenIndexList().size()); }
};

// The list of events holds the lottery's pictures that the tables name, the header's, the tokens' icon and the open
// cells' prizes, ready on the atlas's pages while it shows the lottery running, so that the panel's first frame finds
// them and waits for none.
class CollectLotteryFromTheListTest : public CollectLotteryTest {
protected:
    void SetUp() override {
        listTheEventAlone(8, "EntranceLotteryName");
        CollectLotteryTest::SetUp();
    }
};

TEST_F(CollectLotteryFromTheListTest, TheListOfEventsHoldsThePanelsPicturesReady) {
    open();
    draw("_freeBtn");
    player.back();
    game.wait(1);
    drawFramesWithTimeAhead(1);
    goHome();
    player.tap("ActivityEntrance");
    restWithTimeAhead(40);
    ASSERT_TRUE(player.sees("ActivityEntrancePop/_activityEnterButton"));
    player.tap("ActivityEntrancePop/_activityEnterButton");
    const Ref<Node> panel = player.find("CollectLotteryPanel");
    ASSERT_TRUE(panel);
    // Before its first frame is drawn, which would ask for what it finds missing: the header, the tokens' icon on the
    // pill and on the button that pays with them, the gems' on theirs, and the prize of the one cell open.
    EXPECT_EQ(expectOnThePagesAsDrawn(*panel, {"_activityBg", "_consumeItemImage", "_icon", "prize"}), 5);
}

TEST_F(CollectLotteryTest, DrawsPayInTurnWithTheFreeDrawTheTokenAndGemsUntilANewBoardIsDealt) {
    const Ref<CollectLotteryPanel> panel = open();
    const int energyBefore = energy();
    player.tap("CollectLotteryPanel/_freeBtn");
    EXPECT_TRUE(panel->isLotterying());
    // The back key and the close button wait for the cursor.
    player.back();
    player.tap("CollectLotteryPanel/_closeBtn");
    game.waitUntil([] { return GUIManager::findPop<RewardPop>(); });
    EXPECT_TRUE(GUIManager::findPop<CollectLotteryPanel>());
    EXPECT_EQ(closedCells(), 3);
    while (GUIManager::findPop<RewardPop>()) player.back(), game.wait(0.5);
    game.wait(1);

    EXPECT_TRUE(player.sees("CollectLotteryPanel/_gemBtn"));
    DB::User().changeItem(token, 5);
    // The token's button shows once the tokens pay for a draw.
    GUIManager::findRemovePop<CollectLotteryPanel>();
    game.wait(1);
    open();
    EXPECT_TRUE(player.sees("CollectLotteryPanel/_consumeItemBtn"));
    draw("_consumeItemBtn");
    EXPECT_EQ(owned(token), 0);
    EXPECT_EQ(CollectLotteryManager::ins().GetConsumeItemVal(), 10);

    const int gemsBefore = gems();
    draw("_gemBtn");
    EXPECT_EQ(gems(), gemsBefore - 10);
    EXPECT_EQ(CollectLotteryManager::ins().GetGemConsumeNum(), 15);
    draw("_gemBtn");
    EXPECT_EQ(gems(), gemsBefore - 25);
    EXPECT_EQ(energy(), energyBefore + 100);
    // The fourth prize's dialog has closed: a fresh board.
    EXPECT_EQ(closedCells(), 4);
    EXPECT_EQ(DB::CollectLotteryActivity().TotalLotteryCount, 4);
}

TEST_F(CollectLotteryTest, ADrawCutShortByAQuitIsPaidAndReportedOnce) {
    const int energyBefore = energy();
    game.vendors.analytics.journal.clear();
    for (const double seconds : {0.05, 1.0, 3.0}) {
        DB::CollectLotteryActivity().PeriodFreeOpenCount = 1;
        open();
        player.tap("CollectLotteryPanel/_freeBtn");
        game.wait(seconds);
        restart();
    }
    EXPECT_EQ(DB::CollectLotteryActivity().PeriodFreeOpenCount, 0);
    EXPECT_EQ(closedCells(), 1);
    EXPECT_EQ(
        energy(), energyBefore + 100 - [] {
            for (const auto& [key, cell] : DB::CollectLotteryActivity().CurrentRewardDict) {
                if (cell.status == CollectLotteryItemStatus::Normal) return cell.RewardNum;
            }
            return 0;
        }());
    EXPECT_EQ(game.vendors.analytics.journal.values("track", "Scratch_Reward").size(), 3);
}

// A draw is the lottery's rule's to book and pay, with no dialog open: once, and gems that the server refuses stay
// owed until it answers.
TEST_F(CollectLotteryTest, TheRuleBooksAndPaysADrawOnceWithNoDialogOpen) {
    setPool("2,7", 1);
    CollectLotteryManager::ins().GetActivityState();
    CollectLotteryManager::ins().GenerateCollectLotteryRewardDict();
    const int gemsBefore = gems();
    refuseSaves();
    LotteryDraw drawn = CollectLotteryManager::ins().draw();
    EXPECT_EQ(closedCells(), 0);
    EXPECT_EQ(drawn.prize, std::vector{RewardData().setMyItem(Gems, 7)});
    expectOwedGemsPaidOnce(gemsBefore, 7, [&](Callback<> owed) { CollectLotteryManager::payDraw(drawn, {}, owed); });
}

TEST_F(CollectLotteryTest, AFinishedBoardIsDealtAnewWhenTheDialogOpens) {
    CollectLotteryManager& lottery = CollectLotteryManager::ins();
    lottery.GetActivityState();
    for (const int key : lottery.GetNotOpenIndexList()) {
        lottery.RecordWin(DB::CollectLotteryActivity().CurrentRewardDict.at(key));
    }
    ASSERT_TRUE(lottery.IsPeriodsFinish());
    open();
    EXPECT_EQ(closedCells(), 4);
    draw("_freeBtn");
    EXPECT_EQ(closedCells(), 3);
}

TEST_F(CollectLotteryTest, ABoardWithNoCellToDrawTakesNoPayment) {
    setPool("4,10", 4);
    open();
    EXPECT_TRUE(CollectLotteryManager::ins().IsPeriodsFinish());
    player.tap("CollectLotteryPanel/_freeBtn");
    game.wait(5);
    EXPECT_EQ(DB::CollectLotteryActivity().PeriodFreeOpenCount, 1);
    EXPECT_FALSE(GUIManager::findPop<RewardPop>());
}

TEST_F(CollectLotteryTest, LimitedPrizesAndOwnedRoomsAreLeftOutOfLaterBoards) {
    setPool("2,5|4,10|104,1001|104,1001|104,1002", 3, "2");
    DB::Ancient().RewardRooms.Add(1002);
    CollectLotteryManager& lottery = CollectLotteryManager::ins();
    lottery.GetActivityState();
    // The owned room is out, and the other room is dealt once.
    const auto& board = DB::CollectLotteryActivity().CurrentRewardDict;
    ASSERT_EQ(board.Count(), 3);
    std::vector<int> rooms;
    for (const auto& [key, cell] : board) {
        if (cell.RewardId == 104) rooms.push_back(cell.RewardNum);
    }
    EXPECT_EQ(rooms, std::vector<int>{1001});

    // Gems are won on one cell, then another prize on a cell of the same key of the next board.
    const auto gemsCell = std::ranges::find_if(board, [](const auto& entry) { return entry.second.RewardId == 2; });
    ASSERT_NE(gemsCell, board.end());
    const int gemsKey = gemsCell->first;
    lottery.RecordWin(gemsCell->second);
    setPool("2,5|4,10|4,20|4,30", 3, "2");
    lottery.GetActivityState();
    lottery.GenerateCollectLotteryRewardDict();
    CollectLotteryInfo later = board.at(gemsKey);
    lottery.RecordWin(later);
    for (int i = 0; i < 10; ++i) {
        lottery.GenerateCollectLotteryRewardDict();
        for (const auto& [key, cell] : board) EXPECT_NE(cell.RewardId, 2);
    }
}

TEST_F(CollectLotteryTest, ANewPeriodDealsAFreshBoardAndKeepsTheLifetimeCounts) {
    open();
    draw("_freeBtn");
    while (!GUIManager::popIsEmpty()) player.back(), game.wait(0.5);
    const int opened = DB::CollectLotteryActivity().OpenPanelCount;
    restart(6 * 86'400);
    const auto& save = DB::CollectLotteryActivity();
    CollectLotteryManager& lottery = CollectLotteryManager::ins();
    lottery.refresh(false);
    EXPECT_EQ(lottery.GetActivityState(), ActivityState::During);
    EXPECT_EQ(save.Period, 2);
    EXPECT_EQ(closedCells(), 4);
    EXPECT_EQ(save.PeriodFreeOpenCount, 1);
    EXPECT_EQ(save.OpenPanelCount, opened);
    EXPECT_EQ(save.TotalLotteryCount, 1);
    EXPECT_EQ(save.ReceivedRewardDict.Count(), 0);
}

}  // namespace
