#include <algorithm>

#include "config/rows/RankingRows.h"
#include "data/modules/board/Battle.h"
#include "data/modules/rankings/RankGoldBlackScore.h"
#include "platform/render/Painter.h"
#include "platform/render/Window.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "rankings/goldBlack/RankGoldBlackScoreMgr.h"
#include "rankings/goldBlack/screens/RankGoldBlackScorePanel.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

namespace {

constexpr int aiCount = 30;
constexpr int goldBlackBoard = 21;

class RankGoldBlackTest : public PlayTest {
protected:
    RankGoldBlackTest() {
        // Each pass gives every row exactly one point.
        TestTables::replace("cf_rankGoldBlackScore", R"([{"id": 1, "levelLimit": 5, "aiCount": 30, "topCount": 4,
            "raiderCount": 3, "maxRefreshCount": 5, "startScores": "400,800|200,300", "addScores": "1,1|1,1",
            "addPercent": 100, "refreshSeconds": 3600, "raiderAddCountSeconds": 3600}])");
        // Nor does any race announce itself.
        TestTables::setConstants(R"({"isCollectRankingActivityClose": true})");
        TestTables::patch("cf_starRanking", R"({"0": {"levelLimit": 99}})");
    }

    void start() {
        player.startSeasoned(10);
        game.wait(1);
        GUIManager::removeMoreAutoPopLayer(0);
    }

    static RankGoldBlackScoreMgr& ranking() { return RankGoldBlackScoreMgr::ins(); }
    static DataCenter::RankGoldBlackScore& saved() { return DB::RankGoldBlackScore(); }
    static void score(int points) {
        DB::Battle().addGoldBlackScore(static_cast<BattleType>(goldBlackBoard), 6001, points);
    }
    static int firstScore() { return saved().AiDatas[0]->score; }
    // Started in a window that has drawn, with a score that opens the ranking, refreshed with the dialogs before it
    // put aside.
    void startWithTheRankingOpen() {
        start();
        drawFramesWithTimeAhead(1);
        score(5);
        game.wait(1);
        GUIManager::removeMoreAutoPopLayer(0);
        ranking().refresh();
    }
    void goAway(double hours) {
        game.moveClock(hours * 3600);
        ranking().refresh();
    }
};

TEST_F(RankGoldBlackTest, ItOpensWithAScoreAndPopsOnce) {
    start();
    ranking().refresh();
    EXPECT_EQ(saved().AiDatas.Count(), 0);
    goHome();
    EXPECT_FALSE(player.sees("rankBtn"));

    score(5);
    // What else home had to show goes first.
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
    ranking().refresh();
    EXPECT_EQ(saved().AiDatas.Count(), aiCount);
    EXPECT_EQ(saved().RaiderDatas.Count(), 3);
    player.waitFor("RankGoldBlackScorePanel");
    game.wait(1);
    EXPECT_TRUE(saved().IsAutoPop);
    EXPECT_TRUE(player.reads("31+"));
    player.tap("RankGoldBlackScorePanel/closeBtn");
    game.wait(1);
    ranking().refresh();
    game.wait(1);
    EXPECT_FALSE(player.sees("RankGoldBlackScorePanel"));
}

// The list has rows only for the collectors in view, and scrolled to its end it shows the last of them.
TEST_F(RankGoldBlackTest, TheListHasRowsForThoseInViewAndReachesTheLast) {
    start();
    score(5);
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
    ranking().refresh();
    const Ref<Node> panel = player.waitFor("RankGoldBlackScorePanel");
    game.frames(1);
    const auto rows = [&] { return std::ssize(panel->getAllInChildren<RankGoldBlackScoreItem>()); };
    const auto shows = [&](const std::string& name) {
        return std::ranges::any_of(panel->getAllInChildren<Text>(),
                                   [&](const Ref<Text>& text) { return text->text() == name; });
    };
    RankGoldBlackScoreData own;
    std::vector<RankGoldBlackScoreData> raiders;
    const std::vector<RankGoldBlackScoreData> listed = ranking().GetPlayerData(own, raiders);
    ASSERT_EQ(std::ssize(listed), aiCount);
    EXPECT_GT(rows(), 5);
    EXPECT_LT(rows(), aiCount);
    EXPECT_TRUE(shows(listed.front().name));

    panel->getInChildren<RecyclingList>()->jumpTo(aiCount - 1);
    game.frames(2);
    EXPECT_TRUE(shows(listed.back().name));
    EXPECT_LT(rows(), aiCount);
}

// The home screen's way to the ranking holds what its rows show ready on the atlas's pages while the ranking is open:
// the collectors' pictures, which the save names, and the cups of the first places, at the sizes that the rows draw
// them, so that the ranking's first frame finds them and begins its rising picture at once instead of a frame later.
TEST_F(RankGoldBlackTest, HomeHoldsTheCollectorsPicturesReadyForTheRanking) {
    startWithTheRankingOpen();
    player.waitFor("RankGoldBlackScorePanel");
    game.wait(1);
    player.tap("RankGoldBlackScorePanel/closeBtn");
    game.wait(1);
    goHome();
    dismissPops();
    restWithTimeAhead(40);
    const Ref<Node> panel = tapForTheFirstFrameOf("rankBtn", "RankGoldBlackScorePanel");
    ASSERT_TRUE(panel);
    EXPECT_GT(expectOnThePagesAsDrawn(*panel, {"roleImg"}), 5) << "the collectors' pictures";
    EXPECT_EQ(expectOnThePagesAsDrawn(*panel, {"rankCup"}), 3) << "the cups of the first three places";
}

TEST_F(RankGoldBlackTest, TimeAwayRunsAtLeastTheLeastPasses) {
    start();
    score(5);
    ranking().refresh();
    GUIManager::removeMoreAutoPopLayer(0);
    const int before = firstScore();
    goAway(1);
    EXPECT_EQ(firstScore(), before + 5);
    goAway(10);
    EXPECT_EQ(firstScore(), before + 15);
    goAway(0.5);
    EXPECT_EQ(firstScore(), before + 15);
}

TEST_F(RankGoldBlackTest, RaidersShowOneMoreEachPeriodAndStayBelowThePlayer) {
    start();
    score(50);
    ranking().refresh();
    RankGoldBlackScoreData own;
    std::vector<RankGoldBlackScoreData> raiders;
    ranking().GetPlayerData(own, raiders);
    EXPECT_EQ(raiders.size(), 2u);
    EXPECT_TRUE(raiders.front().isOwn);
    for (const int shown : {2, 3, 3}) {
        goAway(1);
        ranking().GetPlayerData(own, raiders);
        EXPECT_EQ(std::ssize(raiders), shown + 1);
    }
    for (const auto& raider : saved().RaiderDatas) EXPECT_LT(raider->score, 50);
}

TEST_F(RankGoldBlackTest, ThePlayerJoinsTheListAtTheLowestScore) {
    start();
    score(1);
    ranking().refresh();
    int lowest = saved().AiDatas[0]->score;
    for (const auto& row : saved().AiDatas) lowest = std::min(lowest, row->score);
    score(lowest - 2);
    RankGoldBlackScoreData own;
    std::vector<RankGoldBlackScoreData> raiders;
    std::vector<RankGoldBlackScoreData> main = ranking().GetPlayerData(own, raiders);
    EXPECT_EQ(std::ssize(main), aiCount);
    EXPECT_EQ(own.ranking, -1);

    score(1);
    main = ranking().GetPlayerData(own, raiders);
    EXPECT_EQ(std::ssize(main), aiCount + 1);
    EXPECT_EQ(main.back().ranking, main[main.size() - 2].ranking);
    ASSERT_EQ(raiders.size(), 1u);
    EXPECT_TRUE(raiders.front().isOwn);
}

TEST_F(RankGoldBlackTest, WithoutEnoughNamesThePanelShowsThePlayerAlone) {
    TestTables::replace("cf_robotName", R"([{"id": 1, "name": "Ada"}])");
    start();
    score(5);
    ranking().refresh();
    EXPECT_EQ(saved().AiDatas.Count(), 0);
    EXPECT_EQ(Log::count("RankGoldBlackScoreMgr init ai data error"), 1);
    player.waitFor("RankGoldBlackScorePanel");
    game.wait(1);
    EXPECT_TRUE(player.reads("Player"));
}

// Open, the ranking may pop by itself over the board as the pops are looked at: what it shows waits there too, the
// collectors' pictures and the cups, and the glyphs of the names in its first rows, so that its first frame there
// leaves nothing out.
TEST_F(RankGoldBlackTest, TheBoardHoldsWhatTheRankingShows) {
    startWithTheRankingOpen();
    GUIManager::removeMoreAutoPopLayer(0);
    restWithTimeAhead(40);
    GUIManager::addPop<RankGoldBlackScorePanel>();
    game.frames();
    player.window().draw();
    EXPECT_TRUE(Painter::active()->isComplete());
    EXPECT_EQ(expectOnThePagesAsDrawn(*player.at("RankGoldBlackScorePanel"), {"rankCup"}), 3);
}
}  // namespace
