/*
 * Tries the weekly tower climb: its standings, step chests, progress bar, end and restart. A test
 * calls start so that TowerManager opens the climb, sets up a field of opponents and usually opens
 * RankTowerPanel to read what it shows. Opponents and room progress live in DB::Tower, while the
 * player's score, claimed steps and end time live in the activity data, so a test may have to
 * write to both. The panel is opened after the field is set, because it is the panel's opening
 * that shows the new scores.
 */
#include "data/DB.h"
#include "data/modules/rankings/Tower.h"
#include "data/store/AssembleDB.h"
#include "framework/time/GTimeUtils.h"
#include "platform/Host.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "rankings/tower/TowerManager.h"
#include "rankings/tower/screens/RankTowerPanel.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

namespace {

class TowerRankTest : public PlayTest {
protected:
    // The chest steps are 3, 5 and 7. Rewards 9301 and 9302 pay 150 and 300 gold, and 9999 is not
    // among the rewards added here.
    TowerRankTest() {
        TestTables::replace(
            "cf_tower",
            R"({"1": {"id": 1, "unlockCondition": "1,25", "openTime": "2020.1.1-2040.1.1", "openWeekTime": "1|7",
            "dayPlayCount": 3, "stepRewards": "3,9301|5,9302,TowerChest/2|7,9999", "aiRankRefreshId": 1}})");
        // Level 0 comes first, then the twelve playable floors that the bar counts as "/ 12".
        std::string levels = R"("0": {"id": 0, "battleType": 201})";
        for (int level = 1; level <= 12; ++level) {
            // Doubled braces come out of fmt as single ones, and {0} is the floor number in both
            // places.
            levels += fmt::format(R"(, "{0}": {{"id": {0}, "battleType": 201, "levelTime": 60,
                "orderNeedFinishCount": 1}})",
                                  level);
        }
        TestTables::replace("cf_towerLevel", "{" + levels + "}");
        TestTables::patch("cfbt_reward", R"({"9301": {"id": 9301, "items": "1,150"},
            "9302": {"id": 9302, "items": "1,300"}})");
        TestTables::setConstants(R"({"isCollectRankingActivityClose": true})");
        TestTables::patch("cf_starRanking", R"({"0": {"levelLimit": 99}})");
    }

    void start() {
        // Level 27 is above the 25 that the table asks for.
        player.startSeasoned(27);
        game.wait(1);
        GUIManager::removeMoreAutoPopLayer(0);
        // Comes last, so that the climb is up to date before a test writes its own field over it.
        TowerManager::ins().refresh(false);
    }

    // Opponents of these scores, the player at `own`.
    static void field(const std::vector<int>& scores, int own) {
        std::vector<std::shared_ptr<AIDataBase>> rows;
        for (const int score : scores) {
            auto row = std::make_shared<AIDataBase>();
            row->name = fmt::format("Cook {}", score);
            row->score = score;
            rows.push_back(row);
        }
        // Replaces the whole list, so the standings hold exactly these opponents and the player.
        DB::Tower().AiData.Set(rows);
        data()->score = own;
        TowerManager::ins().save();
    }

    Ref<RankTowerPanel> open() {
        GUIManager::addPop<RankTowerPanel>();
        game.wait(1);
        return player.find("RankTowerPanel")->get<RankTowerPanel>();
    }

    // Hidden children are left out, so the count is of the chests that the player can see.
    std::vector<Ref<Node>> chests() const {
        std::vector<Ref<Node>> shown;
        for (const Ref<Node>& chest : player.find("RankTowerPanel")->findBelow("chests")->children()) {
            if (chest->isActive()) shown.push_back(chest);
        }
        return shown;
    }

    // Fetched on each use and not kept, so that a test reads the current climb even after the week
    // has changed.
    static std::shared_ptr<TowerData> data() { return TowerManager::activityData(); }
};

// The places are 1, 2, 2, 3, 4, 5 and 6. Two rows share second place, so four rows carry a cup,
// and the player's 5 stands in its own label as place 5.
TEST_F(TowerRankTest, CupsForTheFirstThreePlacesAndNumbersBelowThem) {
    start();
    ASSERT_EQ(data()->state, ActivityState::During);
    field({9, 8, 8, 7, 6, 2}, 5);
    open();
    const std::vector<Ref<Node>> rows = player.find("RankTowerPanel")->findBelow("content")->children();
    ASSERT_EQ(rows.size(), 7u);
    struct Expected {
        bool cup;
        std::string number, ownNumber;
    };
    // Equal scores share a place, and the next score takes the next one.
    const std::vector<Expected> expected{{true, "", ""},   {true, "", ""},   {true, "", ""},  {true, "", ""},
                                         {false, "4", ""}, {false, "", "5"}, {false, "6", ""}};
    for (size_t i = 0; i < rows.size(); ++i) {
        // A hidden label reads as empty whatever text it still holds, so one comparison covers
        // both visibility and wording.
        const auto shown = [&](const char* name) {
            const Ref<Node> text = rows[i]->findBelow(name);
            return text->isActive() ? text->get<Text>()->text() : std::string{};
        };
        EXPECT_EQ(rows[i]->findBelow("rankCup")->isActive(), expected[i].cup) << "row " << i;
        EXPECT_EQ(shown("numTxt"), expected[i].number) << "row " << i;
        EXPECT_EQ(shown("numSelfTxt"), expected[i].ownNumber) << "row " << i;
    }
    EXPECT_TRUE(player.reads("Cook 9"));
}

// The player's own row stands pinned below the standings only while its place in them is out of view.
TEST_F(TowerRankTest, TheOwnRowIsPinnedOnlyWhileItsPlaceIsOutOfView) {
    start();
    std::vector<int> scores;
    // Scores 30 down to 13 make 18 opponents. With 1 point the player is last of 19, below the
    // rows first in view.
    for (int score = 30; score > 12; --score) scores.push_back(score);
    field(scores, 1);
    open();
    game.wait(1);
    const Ref<Node> panel = player.find("RankTowerPanel");
    const Ref<Node> pinned = panel->findBelow("pinned")->child(0);
    EXPECT_TRUE(pinned->isActiveInHierarchy());
    // Progress 1 is the bottom of the list, where the player's own row stands.
    panel->getInChildren<ScrollView>()->setProgress(1);
    game.wait(0.2);
    EXPECT_FALSE(pinned->isActiveInHierarchy());
    panel->getInChildren<ScrollView>()->setProgress(0);
    game.wait(0.2);
    EXPECT_TRUE(pinned->isActiveInHierarchy());

    // On top of the standings, the row is in view from the start.
    GUIManager::removeMoreAutoPopLayer(0);
    // Closed and opened again so that the panel is filled from the new scores, with the player's
    // 40 above the leading 30.
    player.find("RankTowerPanel")->get<RankTowerPanel>()->close();
    game.wait(1);
    field(scores, 40);
    open();
    game.wait(1);
    EXPECT_FALSE(player.find("RankTowerPanel")->findBelow("pinned")->child(0)->isActiveInHierarchy());
}

TEST_F(TowerRankTest, AChestPaysOnceWhenItsFloorIsReached) {
    start();
    // A score of 3 reaches the first step and falls short of the second at 5.
    field({4}, 3);
    EXPECT_TRUE(TowerManager::ins().hasStepReward());
    open();
    // The entry whose reward is missing has no chest.
    std::vector<Ref<Node>> shown = chests();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GT(shown[1]->anchoredPosition().x, shown[0]->anchoredPosition().x);
    const int before = gold();
    const Ref<Button> first = shown[0]->findBelow("getBtn")->get<Button>();
    const Ref<Button> second = shown[1]->findBelow("getBtn")->get<Button>();
    EXPECT_TRUE(first->isInteractable());
    EXPECT_FALSE(second->isInteractable());
    player.tap(first->node());
    game.wait(1);
    // A claim is recorded by its floor, 3, not by its position in the list.
    EXPECT_EQ(data()->stepRewardGot, std::vector<int>{3});
    EXPECT_FALSE(TowerManager::ins().hasStepReward());
    EXPECT_FALSE(first->isInteractable());
    EXPECT_TRUE(shown[0]->findBelow("got")->isActive());
    // Calls the handler directly, past the disabled button, so the claim itself has to refuse a
    // second payment: gold rises by 150, not 300.
    first->onClick();
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
    EXPECT_EQ(gold(), before + 150);

    // Once the whole tower is cleared every chest opens, whatever its floor.
    data()->isFinishAllLevel = true;
    EXPECT_TRUE(TowerManager::ins().hasStepReward());
    // The flag was written straight into the data, so the chest has to be told to look again.
    shown[1]->get<RankTowerStepRewardItem>()->refresh();
    EXPECT_TRUE(second->isInteractable());
}

TEST_F(TowerRankTest, TheBarStartsEmptyAndTheDialogClosesASecondAfterTheWeek) {
    start();
    // A score below zero reads as 0 on the bar, and the fill stays at nothing instead of going
    // negative.
    field({4}, -2);
    data()->endTime = GTimeUtils::GetLocalTimeStamp() + 5;
    open();
    EXPECT_TRUE(player.reads("0 / 12"));
    EXPECT_EQ(player.find("RankTowerPanel")->findBelow("fill")->get<Image>()->fillAmount(), 0.f);
    // The end is 5 seconds off and open takes one of them. At 5.5 seconds the week is over but the
    // panel still stands; by 7.1 the extra second has passed and it is gone.
    game.wait(4.5);
    EXPECT_TRUE(player.sees("RankTowerPanel"));
    game.wait(1.6);
    EXPECT_FALSE(player.sees("RankTowerPanel"));
}

// Each look at the climb's state refreshes the opponents: the list is written, and sent, only once an hour has moved
// them.
TEST_F(TowerRankTest, ALookWritesTheOpponentsOnlyWhenAnHourHasMovedThem) {
    start();
    field({4, 6}, 3);
    // Reads the stored text itself, so the test sees what was written and not what is in memory.
    const std::string key = DB::Tower().Asse->deviceKey("aiData");
    const std::string written = Host::preferences().getString(key);
    ASSERT_THAT(written, testing::HasSubstr("Cook 6"));
    // A change held in memory only tells whether a look wrote the list.
    DB::Tower().AiData[0]->name += " the second";

    // Each look comes only twenty minutes after the one before, and none of them may write the
    // list.
    for (int look = 0; look < 3; ++look) {
        game.moveClock(20 * 60);
        TowerManager::ins().refresh(false);
        EXPECT_EQ(Host::preferences().getString(key), written) << "look " << look;
    }
    // This gap is longer than an hour by itself. The list is written whole, so the name changed in
    // memory reaches the store with it.
    game.moveClock(61 * 60);
    TowerManager::ins().refresh(false);
    EXPECT_THAT(Host::preferences().getString(key), testing::HasSubstr(" the second"));
}

TEST_F(TowerRankTest, ANewWeekStartsTheClimbAgainAndKeepsTheRooms) {
    start();
    field({4, 6}, 3);
    // Claims a step first, so that there is something for the new week to clear.
    TowerManager::ins().GetStepReward(3);
    DB::Tower().RoomId = 2;
    DB::Tower().RoomStep = 1;
    DB::Tower().RoomFinish.Set({1});
    const int64_t oldEnd = data()->endTime;
    // An hour past the old end.
    game.moveClock(static_cast<double>(oldEnd - GTimeUtils::GetLocalTimeStamp()) + 3600);
    // The change of week gets three looks, with pops put aside after each, and only the outcome is
    // checked.
    for (int refresh = 0; refresh < 3; ++refresh) {
        TowerManager::ins().refresh(false);
        game.wait(0.5);
        GUIManager::removeMoreAutoPopLayer(0);
    }
    ASSERT_EQ(data()->state, ActivityState::During);
    EXPECT_GT(data()->endTime, oldEnd);
    EXPECT_EQ(data()->score, 0);
    EXPECT_TRUE(data()->stepRewardGot.empty());
    EXPECT_FALSE(TowerManager::ins().hasStepReward());
    // The new climb brings its own 19 opponents in place of the two set above.
    EXPECT_EQ(DB::Tower().AiData.Count(), 19);
    EXPECT_EQ(DB::Tower().RoomId, 2);
    EXPECT_EQ(DB::Tower().RoomStep, 1);
    EXPECT_TRUE(DB::Tower().RoomFinish.Contains(1));
}

}  // namespace
