/*
 * Runs the opponent engine of the rankings against one config row and a scripted source of draws,
 * so that each expected score is an exact number. The fixture installs the tables and the draws; a
 * test then builds a field of opponents, calls the engine and reads the scores from the same
 * shared rows. Refreshes also go through the saved target score, so the result of one call in a
 * test is the starting point of the next.
 */
#include "config/rows/RankingRows.h"
#include "data/SaveFixture.h"
#include "data/modules/rankings/AIRankRefresh.h"
#include "rankings/ai/AIRankRefreshManager.h"
#include "support/TestTables.h"

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// Must match the key "7" of the row that SetUp installs and setRow patches.
constexpr int rowId = 7;
constexpr auto Collect = AIRankRefreshType::CollectRanking;

// Draws that a test sets: each score draw takes the lowest or the highest value, and each percent test draws the
// same number.
struct ScriptedDraws {
    // The upper bound is left out: a draw from 10 to 20 gives 19 at the highest and 10 at the
    // lowest.
    bool highest = true;
    // A percent test passes when the draw is not above the percent, so the default of 0 passes the
    // row's 50 and 100 fails it.
    int percentDraw = 0;
    // Counts the range draws, percent tests included; picks from a list are not counted.
    int calls = 0;
};

class AIRankRefreshTest : public SaveTest {
protected:
    void SetUp() override {
        TestTables::replace("cf_aiRankRefresh", R"({"7": {
            "id": 7, "targetScoreBase": 100, "targetScoreFirstAddRates": [1.5, 2.0], "targetScoreOtherAddRates": [0.5, 1.0],
            "playerMidRank": 3, "playerUnsafeScoreRate": 1.2, "aiCount": 3, "aiStartScores": "10|20",
            "aiRefreshTime": 3, "aiRefreshTimeCountMax": 2, "aiHigherAddScorePercent": 50,
            "aiLowerAddScorePercent": 50, "aiLowerAddScorePercent2": 50, "aiLowerAddScorePercent3": 50,
            "aiTimeOnceAddScoreRange": "1|4", "aiPlayerFollowOnceAddScoreRange": "1,5,6|3,7,8",
            "aiBeyondMaxScore": 10, "aiBeyondFirstScoreMax": 2, "aiFollowFirstCounts": "1"}})");
        TestTables::replace("cf_robotName", R"([{"id": 1, "name": "Ada"}, {"id": 2, "name": "Bo"},
                                                {"id": 3, "name": "Cy"}])");
        SaveTest::SetUp();
        // The lambda reads the script at each draw, so a test can change it between two calls of
        // the engine.
        engine().useDraws({.range =
                               [this](int from, int to) {
                                   ++script.calls;
                                   // A percent test is told by its upper bound of 100. A score
                                   // range with that same bound would get percentDraw too, so the
                                   // rows should avoid it.
                                   if (to == 100) return script.percentDraw;
                                   return script.highest ? to - 1 : from;
                               },
                           .pick = [](int) { return 0; }});
    }

    static AIRankRefreshManager& engine() { return AIRankRefreshManager::ins(); }
    // Patches columns of row 7 and leaves its others as they are. The doubled braces are literal
    // ones for fmt: "aiCount": 4 becomes {"7": {"aiCount": 4}}.
    static void setRow(const std::string& columns) {
        TestTables::patch("cf_aiRankRefresh", fmt::format(R"({{"7": {{{}}}}})", columns));
    }
    // Empty when no target has been saved, which the tests need to tell from a saved number.
    static std::optional<int> target() {
        const int* saved = DB::AIRankRefresh().TargetScores.find(Collect);
        return saved ? std::optional(*saved) : std::nullopt;
    }

    // Sets the score only. The rows are shared pointers, so what the engine changes shows in the
    // test's list.
    static std::vector<std::shared_ptr<AIDataBase>> rows(std::initializer_list<int> scores) {
        std::vector<std::shared_ptr<AIDataBase>> made;
        for (const int score : scores) made.push_back(std::make_shared<AIDataBase>(AIDataBase{.score = score}));
        return made;
    }
    static std::vector<int> scoresOf(const std::vector<std::shared_ptr<AIDataBase>>& list) {
        std::vector<int> scores;
        for (const auto& row : list) scores.push_back(row->score);
        return scores;
    }

    ScriptedDraws script;
};

TEST_F(AIRankRefreshTest, TheDrawKeepsBelowItsUpperBoundWhenTheBoundsCross) {
    EXPECT_EQ(engine().draw(5, 9), 8);
    // A lower bound at or past the upper one still gives the value just below the upper: 8 for 12
    // to 9.
    EXPECT_EQ(engine().draw(12, 9), 8);
    EXPECT_EQ(engine().draw(9, 9), 8);
    script.percentDraw = 0;
    EXPECT_TRUE(engine().percentPasses(0));
    script.percentDraw = 1;
    EXPECT_FALSE(engine().percentPasses(0));
    script.percentDraw = 99;
    EXPECT_TRUE(engine().percentPasses(99));
}

TEST_F(AIRankRefreshTest, AnEmptyFieldOrNoWholeHourChangesNothing) {
    std::vector<std::shared_ptr<AIDataBase>> none;
    engine().RefreshAIScores(Collect, rowId, 0, none, 50, 0);
    EXPECT_EQ(target(), std::nullopt);

    // Out of order on purpose: with no hours and no gain the field is not even sorted.
    auto field = rows({5, 30, 12});
    engine().RefreshAIScores(Collect, rowId, 20, field, 0, 0);
    EXPECT_EQ(target(), std::nullopt);
    EXPECT_THAT(scoresOf(field), ElementsAre(5, 30, 12));

    // Under one cycle: the target is made and the field sorted, but nobody moves.
    engine().RefreshAIScores(Collect, rowId, 20, field, 2, 0);
    // The first target is targetScoreBase itself, taken without a draw.
    EXPECT_EQ(target(), 100);
    EXPECT_THAT(scoresOf(field), ElementsAre(30, 12, 5));
    EXPECT_EQ(script.calls, 0);
}

TEST_F(AIRankRefreshTest, CyclesAreWholeRefreshTimesUpToTheCap) {
    script.percentDraw = 100;  // every test fails
    auto field = rows({5});
    // Three hours make a cycle and two cycles are the cap: 5 hours give 1, 10 would give 3 but
    // stop at 2. With one opponent whose test fails, each cycle costs exactly one draw.
    for (const auto& [hours, cycles] : {std::pair{5, 1}, {6, 2}, {10, 2}, {24 * 30, 2}}) {
        script.calls = 0;
        engine().RefreshAIScores(Collect, rowId, 20, field, hours, 0);
        EXPECT_EQ(script.calls, cycles) << hours << " hours";
    }
}

TEST_F(AIRankRefreshTest, ChasersAheadStayWithinReachAndThoseBehindMoveWhileThePlayerIsHigh) {
    // Player 20, below the target of 100. The leader is 9 ahead: it may move, up to 10 ahead of the player.
    auto field = rows({29, 15, 8});
    // One cycle with the highest step of 4: 15 becomes 19 and 8 becomes 12, while 29 would reach
    // 33 and is held at 20 + 10 = 30.
    engine().RefreshAIScores(Collect, rowId, 20, field, 3, 0);
    EXPECT_THAT(scoresOf(field), ElementsAre(30, 19, 12));

    // The leader is exactly 10 ahead: those ahead stand still.
    engine().RefreshAIScores(Collect, rowId, 20, field, 3, 0);
    EXPECT_THAT(scoresOf(field), ElementsAre(30, 23, 16));

    // Two ahead of the player: the player's place is 3, which is not below playerMidRank, so those behind stop.
    auto behind = rows({25, 22, 10});
    engine().RefreshAIScores(Collect, rowId, 20, behind, 3, 0);
    EXPECT_THAT(scoresOf(behind), ElementsAre(29, 26, 10));

    // With nobody ahead the player's place is 1, which is not below a playerMidRank of 1, so even
    // two cycles move nobody.
    setRow(R"("playerMidRank": 1)");
    auto alone = rows({12, 10});
    engine().RefreshAIScores(Collect, rowId, 20, alone, 6, 0);
    EXPECT_THAT(scoresOf(alone), ElementsAre(12, 10));
}

TEST_F(AIRankRefreshTest, AGainPicksItsStepByThreshold) {
    script.highest = false;
    // The first threshold not below the gain decides, and a gain past the last one uses the last:
    // 2 falls to the entry of 3, as does 9. The lowest draw then gives that entry's lower step.
    for (const auto& [gain, step] : {std::pair{1, 5}, {2, 7}, {3, 7}, {9, 7}}) {
        auto field = rows({0});
        engine().RefreshAIScores(Collect, rowId, 20, field, 0, gain);
        EXPECT_EQ(field[0]->score, step) << "a gain of " << gain;
    }
    // A broken entry is skipped, and a broken last one leaves the time step.
    setRow(R"("aiPlayerFollowOnceAddScoreRange": "1,5|2,7,8|x")");
    auto field = rows({0, 0});
    // The entry "1,5" lacks a number, so a gain of 1 goes on to the entry of 2 and takes 7. A gain
    // of 5 ends at "x" and takes the time step's lowest, 1.
    engine().RefreshAIScores(Collect, rowId, 20, field, 0, 1);
    EXPECT_THAT(scoresOf(field), ElementsAre(7, 7));
    engine().RefreshAIScores(Collect, rowId, 20, field, 0, 5);
    EXPECT_THAT(scoresOf(field), ElementsAre(8, 8));
    EXPECT_GE(Log::count("err info: 1,5|2,7,8|x"), 2);
}

TEST_F(AIRankRefreshTest, FollowersCloseInFromTheTargetOn) {
    // At the target of 100 follow mode runs. The player leads and is within 1.2 x the target: the first follower
    // is set 2 ahead of the player, the others come up to 2 ahead at most.
    auto field = rows({90, 99, 60});
    // The field is sorted first, so 99 is the follower set to 102; 90 and 60 take the step of 4.
    engine().RefreshAIScores(Collect, rowId, 100, field, 3, 0);
    EXPECT_THAT(scoresOf(field), ElementsAre(102, 94, 64));

    // With someone ahead the cap is aiBeyondMaxScore past the player, and those at or above the player are left.
    engine().RefreshAIScores(Collect, rowId, 100, field, 3, 0);
    EXPECT_THAT(scoresOf(field), ElementsAre(102, 98, 68));

    // Far past the target, the leaders are held 2 below the player.
    auto far = rows({50, 40});
    // 200 is past 1.2 x 100 = 120, so the leader is set to 198 whatever its score was, and the
    // other takes its step of 4.
    engine().RefreshAIScores(Collect, rowId, 200, far, 3, 0);
    EXPECT_THAT(scoresOf(far), ElementsAre(198, 44));
    engine().RefreshAIScores(Collect, rowId, 200, far, 3, 0);
    EXPECT_THAT(scoresOf(far), ElementsAre(198, 48));
}

TEST_F(AIRankRefreshTest, AWinnersTargetNeverFalls) {
    DB::AIRankRefresh().TargetScores.Set(Collect, 300);
    // The highest first-place rate makes 100 x 2.0 = 200, below the saved 300, which stays.
    engine().RefreshTargetScore(Collect, rowId, 100, true);
    EXPECT_EQ(target(), 300);
    // Without the first place the target may fall: 100 x 1.0 replaces the 300.
    engine().RefreshTargetScore(Collect, rowId, 100, false);
    EXPECT_EQ(target(), 100);
    script.highest = false;
    // The lowest rate makes 101 x 0.5 = 50.5, and the fraction is dropped.
    engine().RefreshTargetScore(Collect, rowId, 101, false);
    EXPECT_EQ(target(), 50);
    engine().RefreshTargetScore(Collect, rowId, 1000, true);
    EXPECT_EQ(target(), 1500);
}

TEST_F(AIRankRefreshTest, ThePlayerIsRankedDenselyAmongTheField) {
    auto field = rows({50, 40});
    std::shared_ptr<AIDataBase> own;
    auto ranked = AIRankRefreshUtils::GetPlayerData(field, "Me", 50, own, 99);
    ASSERT_EQ(ranked.size(), 3u);
    // At an equal score the player stands after the opponent, sharing its ranking but not its
    // _rankIndex.
    EXPECT_EQ(ranked[1], own);
    std::vector<std::tuple<int, int, int>> places;
    for (const auto& row : ranked) places.emplace_back(row->score, row->ranking, row->_rankIndex);
    EXPECT_THAT(places, ElementsAre(std::tuple{50, 1, 1}, std::tuple{50, 1, 2}, std::tuple{40, 2, 3}));
    // The list returned holds the field's own rows, so the places are written into the field as
    // well.
    EXPECT_EQ(field[1]->ranking, 2);

    auto capped = rows({60, 50});
    // The last argument caps the opponents: 60 and 50 both come down to 45, share the first place
    // and leave the player second.
    ranked = AIRankRefreshUtils::GetPlayerData(capped, "Me", 40, own, 45);
    EXPECT_THAT(scoresOf(ranked), ElementsAre(45, 45, 40));
    EXPECT_EQ(own->ranking, 2);
}

TEST_F(AIRankRefreshTest, AFieldTakesEachNameOnceAndNeedsEnoughOfThem) {
    std::vector<std::shared_ptr<AIDataBase>> field;
    const auto keep = [&](std::shared_ptr<AIDataBase> row) { field.push_back(std::move(row)); };
    // The scripted pick is 0 each time, so three different names come only from the engine not
    // using a name twice.
    engine().InitAIData<AIDataBase>(rowId, keep);
    std::vector<std::string> names;
    for (const auto& row : field) names.push_back(row->name);
    EXPECT_THAT(names, UnorderedElementsAre("Ada", "Bo", "Cy"));
    EXPECT_THAT(scoresOf(field), ElementsAre(19, 19, 19));

    field.clear();
    setRow(R"("aiCount": 4)");
    // Four opponents from three names: the engine logs the lack and keeps no row, rather than a
    // short field.
    engine().InitAIData<AIDataBase>(rowId, keep);
    EXPECT_TRUE(field.empty());
    EXPECT_EQ(Log::count("init ai data error, the allNames count: 3 but need ai count: 4"), 1);

    // An unknown row id is logged by each of the two calls, and neither a row nor a target is
    // made.
    engine().InitAIData<AIDataBase>(99, keep);
    engine().RefreshTargetScore(AIRankRefreshType::TowerRanking, 99, 10, true);
    EXPECT_TRUE(field.empty());
    EXPECT_EQ(Log::count("cf_aiRankRefreshs no find this id:99"), 2);
    EXPECT_TRUE(DB::AIRankRefresh().TargetScores.Count() == 0);
}

}  // namespace
