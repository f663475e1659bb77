/*
 * Drives the slot feature through its panel and through its rule class, on small tables that fix
 * what the reels show and what each result pays. A spin takes the next scripted row while there is
 * one, otherwise a weighted draw. The result is then matched against the reward patterns, and the
 * matched row is paid as gold, as gems that the server must accept, or through the reward dialog.
 * The panel tests follow that path on the game clock and across restarts, while the rule tests
 * call the manager directly. Both rely on the saved slot record, whose index and weights decide
 * the next draw.
 */
#include "chance/slot/SlotDataManager.h"
#include "chance/slot/screens/SlotPanel.h"
#include "config/rows/RewardRows.h"
#include "data/modules/chance/Slot.h"
#include "economy/EconomyFixture.h"
#include "economy/rewards/screens/RewardPop.h"
#include "platform/ui/Button.h"

namespace {

class SlotTest : public EconomyTest {
protected:
    void SetUp() override {
        // SlotIndex counts from 0 into these rows: 0 gives 3|3|3 and 1 gives 5|5|1.
        TestTables::replace("cf_slotSortResults", R"([{"id": 1, "resultIndexs": "3|3|3"},
                                                      {"id": 2, "resultIndexs": "5|5|1"}])");
        // 99 stands for any symbol. 3|3|3 fits both of the first two rows and the lower sum wins,
        // 9 against 201, so it pays 4291. 5|5|1 fits only 5|5|99 and pays 4292.
        TestTables::replace("cf_slotReward", R"([{"id": 1, "rewardIndexs": "3|99|99", "rewardId": 4290},
                                                 {"id": 2, "rewardIndexs": "3|3|3", "rewardId": 4291},
                                                 {"id": 3, "rewardIndexs": "5|5|99", "rewardId": 4292},
                                                 {"id": 4, "rewardIndexs": "2|2|2", "rewardId": 4293},
                                                 {"id": 5, "rewardIndexs": "1|1|99", "rewardId": 4294}])");
        // Items are kind,count pairs parted by a bar; the tests read kind 1 as gold, 2 as gems and
        // 4 as energy.
        TestTables::patch("cfbt_reward", R"({"4290": {"id": 4290, "items": "4,5"},
                                             "4291": {"id": 4291, "items": "1,100|4,20"},
                                             "4292": {"id": 4292, "items": "2,7"},
                                             "4293": {"id": 4293, "items": "4,30", "products": "1001,1"}})");
        // Comes after the tables, so that the game starts with them in place.
        start();
    }

    Ref<SlotPanel> openPanel() {
        const Ref<SlotPanel> panel = GUIManager::addPop<SlotPanel>();
        // Puts the panel in the state whose freeBtn the tests tap.
        panel->setBtnStates(true, "Special");
        game.wait(0.6);
        return panel;
    }

    static std::vector<std::string> skins(const Ref<SlotPanel>& panel) {
        std::vector<std::string> shown;
        for (const auto& reel : panel->node()->getAllInChildren<SlotReel>(true)) shown.push_back(reel->skin());
        return shown;
    }
};

// Row 4291 lists 100 gold and 20 energy, but a win with gold in it pays the gold alone and opens
// no reward dialog.
TEST_F(SlotTest, TheScriptedWinPaysOnlyItsGoldWhenTheReelsHaveStopped) {
    const int goldBefore = gold(), energyBefore = energy();
    const Ref<SlotPanel> panel = openPanel();
    ASSERT_TRUE(panel);
    double spun = 0;
    // Notes the moment of the click itself, so that the times below don't shift with the time that
    // the taps and waits between them take. If the click came at 10.0 and the clock reads 10.4,
    // waitTill(2.9) waits 2.5 seconds.
    player.find("SlotPanel/freeBtn")->get<Button>()->onClick.add([&] { spun = game.clock.realtimeSinceStartup(); });
    player.tap("SlotPanel/freeBtn");
    const auto waitTill = [&](double since) { game.wait(spun + since - game.clock.realtimeSinceStartup()); };
    EXPECT_FALSE(player.sees("SlotPanel/freeBtn"));

    // Neither the close button nor the back key ends a spin.
    player.tap("SlotPanel/closeBtn");
    player.back();
    waitTill(2.9);
    EXPECT_TRUE(panel->spinning());
    waitTill(3.1);
    // The reels stop one after another: the first by 3.1 seconds, all of them by 4.1.
    EXPECT_EQ(skins(panel).front(), "3");
    waitTill(4.1);
    EXPECT_EQ(skins(panel), (std::vector<std::string>{"3", "3", "3"}));
    waitTill(8.5);
    EXPECT_EQ(gold(), goldBefore);
    waitTill(8.65);
    EXPECT_EQ(gold(), goldBefore + 100);
    EXPECT_EQ(energy(), energyBefore);
    EXPECT_TRUE(GUIManager::findPop<SlotPanel>());
    game.wait(1.5);
    EXPECT_FALSE(GUIManager::findPop<SlotPanel>());
    EXPECT_FALSE(GUIManager::findPop<RewardPop>());

    restart();
    // The index moved past the used row and was saved, so the next result is the second row.
    EXPECT_EQ(DB::Slot().SlotIndex, 1);
    EXPECT_EQ(SlotDataManager::ins().getOneResults(), (std::vector<int>{5, 5, 1}));
}

TEST_F(SlotTest, ASpinCutShortByAQuitIsPaidAndReportedOnceAfterTheRestart) {
    const int goldBefore = gold();
    game.vendors.analytics.journal.clear();
    // The quit falls early in the spin, about when the reels have stopped, and close to the
    // payout. The total must be the same each time.
    for (const double seconds : {0.1, 4.0, 8.5}) {
        // Without this the second round would draw 5|5|1 and win gems instead of gold.
        DB::Slot().SlotIndex = 0;
        openPanel();
        player.tap("SlotPanel/freeBtn");
        game.wait(seconds);
        restart();
        EXPECT_EQ(gold(), goldBefore + 100) << seconds;
        // Takes the win back, so that each round starts from goldBefore again.
        DB::User().changeItem(MyItemType::Gold, -100);
    }
    // The journal is cleared once, before the loop, so three spins leave three reports; a win
    // reported both before and after a restart would make more.
    EXPECT_EQ(game.vendors.analytics.journal.values("track", "Slot_Reward").size(), 3);
}

TEST_F(SlotTest, AGemWinThatTheServerRefusesIsOwedAndNotShown) {
    // Picks 5|5|1, which wins 7 gems.
    DB::Slot().SlotIndex = 1;
    const int gemsBefore = gems();
    const Ref<SlotPanel> panel = openPanel();
    player.tap("SlotPanel/freeBtn");
    // Saves are refused only after the tap, so the spin starts normally and it is the payment that
    // fails.
    refuseSaves();
    game.wait(9);
    EXPECT_EQ(gems(), gemsBefore);
    EXPECT_FALSE(GUIManager::findPop<SlotPanel>());
    EXPECT_FALSE(player.sees("SlotPanel/gemsWin"));

    game.server().traffic.heal();
    // The owed gems arrive with no further tap, and the restart below shows that they aren't paid
    // a second time.
    game.wait(12);
    EXPECT_EQ(gems(), gemsBefore + 7);
    restart();
    EXPECT_EQ(gems(), gemsBefore + 7);
}

// The spin's win is the rule's to book and pay, with no panel open: gems that the server refuses stay owed, and are
// paid once when it answers; paying the spin again pays nothing.
TEST_F(SlotTest, TheRulePaysASpinsWinOnceWithNoPanelOpen) {
    DB::Slot().SlotIndex = 1;
    const int gemsBefore = gems();
    refuseSaves();
    SlotSpin spin = SlotDataManager::ins().spin("Cost");
    EXPECT_EQ(spin.results, (std::vector<int>{5, 5, 1}));
    ASSERT_TRUE(spin.paysCoins());
    // The lambda holds the spin by reference, so every call the helper makes pays this same spin,
    // not a new one.
    expectOwedGemsPaidOnce(gemsBefore, 7, [&](Callback<> owed) { SlotDataManager::payWin(spin, {}, owed); });
}

TEST_F(SlotTest, ARewardRowIsGrantedWholeThroughTheRewardDialog) {
    // 2|2|2 pays row 4293, which has no gold or gems: 30 energy and one product 1001, found on the
    // desk as wheat.
    TestTables::replace("cf_slotSortResults", R"([{"id": 1, "resultIndexs": "2|2|2"}])");
    const int energyBefore = energy();
    openPanel();
    player.tap("SlotPanel/freeBtn");
    game.wait(9);
    EXPECT_TRUE(GUIManager::findPop<RewardPop>());
    EXPECT_FALSE(GUIManager::findPop<SlotPanel>());
    while (!GUIManager::popIsEmpty()) player.back();
    game.wait(3);
    EXPECT_EQ(energy(), energyBefore + 30);
    EXPECT_EQ(onDesk(wheat), 1);
}

TEST_F(SlotTest, AMissThatWinsNothingClosesThePanel) {
    // No pattern of the fixture fits: there is no 3, no pair of 5s or 1s and no three 2s.
    TestTables::replace("cf_slotSortResults", R"([{"id": 1, "resultIndexs": "0|4|6"}])");
    openPanel();
    player.tap("SlotPanel/freeBtn");
    game.wait(9);
    EXPECT_FALSE(GUIManager::findPop<SlotPanel>());
}

// The rules alone, on tables of their own.
class SlotRulesTest : public EconomyTest {
protected:
    void SetUp() override {
        // With no scripted rows left, every result comes from the weighted draw.
        TestTables::replace("cf_slotSortResults", "[]");
        // In a drawn row 99 is filled with a random symbol, and 100|100|100 hands the draw to the
        // table of threes, whose only row shows 4. weightAdd is what a row gains when another is
        // drawn, either fixed or from a range.
        TestTables::replace("cf_slotProbability",
                            R"([{"id": 1, "resultIndexs": "7|99|7", "weight": 10, "weightAdd": "5"},
                                                      {"id": 2, "resultIndexs": "100|100|100", "weight": 0, "weightAdd": "2|4"}])");
        TestTables::replace("cf_slotProbabilityThree", R"([{"id": 1, "index": 4, "weight": 1, "weightAdd": "1"}])");
        TestTables::setConstants(R"({"slotCellCount": 7})");
        start();
    }
};

TEST_F(SlotRulesTest, AWeightedDrawResetsItsRowAndGrowsTheOthers) {
    DataCenter::Slot& slot = DB::Slot();
    // All the weight is on row 1, so the draw is certain despite being random.
    slot.Weights.Set({10, 0});
    const std::vector<int> shown = SlotDataManager::ins().getOneResults();
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_EQ(shown[0], 7);
    EXPECT_EQ(shown[2], 7);
    EXPECT_GE(shown[1], 2);
    EXPECT_LE(shown[1], 6);
    // The drawn row goes back to its table weight of 10, and row 2 grows from 0 by 2 to 4.
    EXPECT_EQ(slot.Weights[0], 10);
    EXPECT_GE(slot.Weights[1], 2);
    EXPECT_LE(slot.Weights[1], 4);

    // Now row 2 is certain: it falls back to 0, while row 1 gains its fixed 5.
    slot.Weights.Set({0, 10});
    EXPECT_EQ(SlotDataManager::ins().getOneResults(), (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(slot.Weights.Get(), (std::vector<int>{5, 0}));
}

TEST_F(SlotRulesTest, SavedWeightsAreFittedToTheirTablesBeforeADraw) {
    DataCenter::Slot& slot = DB::Slot();
    // One weight for two rows is filled up to {10, 0}, and three for a table of one row are cut to
    // {1}.
    slot.Weights.Set({10});
    slot.WeightsThree.Set({1, 9, 9});
    SlotDataManager::fitWeights();
    EXPECT_EQ(slot.Weights.Get(), (std::vector<int>{10, 0}));
    EXPECT_EQ(slot.WeightsThree.Get(), (std::vector<int>{1}));
    // A draw with a list that is too short would read past its end.
    slot.Weights.Set({});
    // fitWeights isn't called here, so getOneResults has to fit the empty list itself. Repeating
    // lets the growing weights bring up both rows.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(SlotDataManager::ins().getOneResults().size(), 3U);
}

TEST_F(SlotRulesTest, TheLowestSumOfAMatchingPatternWins) {
    TestTables::replace("cf_slotReward", R"([{"id": 1, "rewardIndexs": "3|99|99", "rewardId": 1},
                                             {"id": 2, "rewardIndexs": "3|3|3", "rewardId": 2},
                                             {"id": 3, "rewardIndexs": "1|2", "rewardId": 3},
                                             {"id": 4, "rewardIndexs": "2|1", "rewardId": 4}])");
    // Reward ids equal the pattern ids, so the id of the returned row names the winning pattern.
    TestTables::patch("cfbt_reward", R"({"1": {"id": 1}, "2": {"id": 2}, "3": {"id": 3}, "4": {"id": 4}})");
    const std::pair<std::vector<int>, int> cases[] = {
        {{3, 3, 3}, 2},  // 9 beats 201
        {{3, 5, 6}, 1},  // only the wildcards match
        {{2, 1, 6}, 3},  // equal sums: the earlier row
        {{4, 5, 6}, 0},  // nothing matches
    };
    SlotDataManager& slots = SlotDataManager::ins();
    for (const auto& [results, winner] : cases) {
        // Sets the result directly, so rewardGet is judged without a spin. 2,1,6 fits 1|2 as well
        // as 2|1, so order doesn't matter and a symbol the pattern leaves out is ignored.
        slots.results = results;
        const cfbt_reward* row = slots.rewardGet();
        EXPECT_EQ(row ? row->id : 0, winner) << results[0] << results[1] << results[2];
    }
}

TEST_F(SlotRulesTest, ABoughtSpinBeyondThePriceTableCostsItsHighestCount) {
    // The rows stand out of order on purpose: 5 bought spins must cost 40, the price of the
    // highest id, not 20, that of the row listed last.
    TestTables::replace("cf_slotBuyPrice", R"({"2": {"id": 2, "price": 40}, "0": {"id": 0, "price": 10},
                                               "1": {"id": 1, "price": 20}})");
    const std::pair<int, int> cases[] = {{0, 10}, {1, 20}, {2, 40}, {5, 40}};
    for (const auto& [bought, price] : cases) {
        DB::Slot().BuyCount = bought;
        EXPECT_EQ(GUtils::getSlotBuyPrice(), price) << bought;
    }
}

}  // namespace
