/*
 * Plays the weekly star race against a table set so that the opponents' move chances are zero,
 * which leaves the scores a test writes unchanged unless it patches that table. A test calls
 * start, lets RefreshData fill in the week and its opponents, then writes scores, serves orders or
 * moves the clock. Results are read from the saved race in DB::StarRankingActivity, from the mail
 * list, or from the dialogs on screen. The sign layout is checked on bare rows without a running
 * game.
 */
#include "board/live/GBattle.h"
#include "config/rows/RankingRows.h"
#include "data/modules/rankings/StarRankingActivity.h"
#include "data/records/EmailInfo.h"
#include "enums/OrderType.h"
#include "framework/time/GTimeUtils.h"
#include "platform/core/DateTime.h"
#include "platform/render/Painter.h"
#include "platform/render/Window.h"
#include "platform/ui/RecyclingList.h"
#include "rankings/star/StarRankingActivityMgr.h"
#include "rankings/star/screens/StarRankingActivityDialog.h"
#include "services/mail/EmailManager.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

using EmailSystem::EmailManager;

namespace {

// The 7th falls midweek, so a Monday to Friday race is already under way when the game starts.
constexpr int Wednesday = 7;  // January 2026
// The player comes on top of these, which makes a full field of 60.
constexpr int opponents = 59;

class StarRankingTest : public PlayTest {
protected:
    // Runs before start, so the game first comes up with these tables and this clock already in
    // place.
    StarRankingTest() {
        // Monday to Friday; opponents that never move unless a test says so.
        TestTables::patch("cf_starRanking", R"({"0": {"startTime": [1, 2, 3, 4, 5], "upDownCondition": [1, 50],
            "aiProbability": [0, 0, 0, 0], "aiProbabilityPlayer": [0, 0]}})");
        TestTables::setConstants(R"({"isCollectRankingActivityClose": true})");
        game.clock.setUtcSeconds(DateTime(2026, 1, Wednesday, 12, 0, 0).stamp());
    }

    // The second's wait lets the arrival pops appear, and removing them then keeps them from
    // covering the dialogs that a test looks for.
    void start() {
        player.startSeasoned(16);
        game.wait(1);
        GUIManager::removeMoreAutoPopLayer(0);
    }

    static StarRankingActivityMgr& race() { return StarRankingActivityMgr::ins(); }
    static DataCenter::StarRankingActivity& saved() { return DB::StarRankingActivity(); }
    static std::vector<EmailManager::Mail> mails() { return EmailManager::Instance().GetTotalEmailList(); }
    // Gives the whole field one score, hence one shared place. Scores for single rows must be
    // written after this call, since it overwrites every row.
    static void setOpponents(int score) {
        for (const auto& row : saved().AiDatas) row->score = score;
        saved().AiDatas.Save();
    }
    // Takes a stamp in local time, the same terms as StartTime and EndTime, and moves the clock by
    // the difference from now.
    void setLocalTime(int64_t stamp) {
        game.clock.advance(static_cast<double>(stamp - GTimeUtils::GetLocalTimeStamp()));
    }
    // Orders go in one at a time, so the race sees each step of the total: serve(4) is four calls
    // of one order, not one call of four.
    static void serve(int orders) {
        for (int i = 0; i < orders; ++i) race().SetFinishOrder(OrderType::Order, 1, false);
    }

    // Fills in nothing but the ranking, which is enough for withBoundaries and layout.
    static std::vector<StarRankingData> ranked(std::initializer_list<int> ranks) {
        std::vector<StarRankingData> rows;
        for (const int rank : ranks) {
            StarRankingData row;
            row.ranking = rank;
            rows.push_back(row);
        }
        return rows;
    }
    // Writes the rows as one line that a test can compare: ranks 1, 2 and 3 with a sign on each
    // side of the 2 become "1 ^ 2 v 3".
    static std::string layout(const std::vector<StarRankingData>& rows) {
        std::string text;
        for (const StarRankingData& row : rows) {
            if (!text.empty()) text += ' ';
            text += row.dataType == StarRankingDataType::UpSign     ? "^"
                    : row.dataType == StarRankingDataType::DownSign ? "v"
                                                                    : std::to_string(row.ranking);
        }
        return text;
    }
};

// Days count from 0 for Sunday, and the end is the midnight after the last day: Monday the 5th to
// Friday the 9th ends as Saturday the 10th begins.
TEST_F(StarRankingTest, AWeekFoundMidwayStartsOnItsFirstDay) {
    start();
    EXPECT_EQ(race().RefreshData(), ActivityState::During);
    EXPECT_EQ(saved().StartTime, GTimeUtils::GetLocalTimeStamp(DateTime(2026, 1, 5)));
    EXPECT_EQ(saved().EndTime, GTimeUtils::GetLocalTimeStamp(DateTime(2026, 1, 10)));
    EXPECT_EQ(saved().AiDatas.Count(), opponents);

    // A week that wraps, found on its Sunday, runs from Friday to Monday.
    TestTables::patch("cf_starRanking", R"({"0": {"startTime": [5, 6, 0]}})");
    setLocalTime(GTimeUtils::GetLocalTimeStamp(DateTime(2026, 1, 11, 9, 0, 0)));
    // The week of the 5th is over by now. It is settled between the two refreshes, and the new
    // dates are read only after the second.
    race().RefreshData();
    race().ActivityEndRewardSendToEmail();
    race().RefreshData();
    EXPECT_EQ(saved().StartTime, GTimeUtils::GetLocalTimeStamp(DateTime(2026, 1, 9)));
    EXPECT_EQ(saved().EndTime, GTimeUtils::GetLocalTimeStamp(DateTime(2026, 1, 12)));
}

// Ranks are dense: the player's place changes on drawing level with the next score up.
TEST_F(StarRankingTest, AnOrderThatLiftsThePlayerShowsOnTheBoard) {
    start();
    race().RefreshData();
    // The field becomes one 10, fifty-seven 5s and one 3. With 4 orders the player stands below
    // the 10 and the 5s and above the 3, which is place 3.
    setOpponents(5);
    saved().AiDatas[0]->score = 10;
    saved().AiDatas[1]->score = 3;
    // Level with the lowest is the last place, which has no notice.
    serve(4);
    game.wait(0.2);
    EXPECT_EQ(saved().SumFinishOrder, 4);
    EXPECT_EQ(race().GetPlayerRankNum(), 3);
    EXPECT_FALSE(player.sees("BattleSidePopStarRank"));

    // The fifth order draws level with the 5s, so the place goes from 3 to 2 without passing
    // anyone.
    serve(1);
    game.wait(0.2);
    EXPECT_EQ(race().GetPlayerRankNum(), 2);
    EXPECT_TRUE(player.sees("BattleSidePopStarRank"));
}

TEST_F(StarRankingTest, TheEndMailsThePrizeWithTheFinalPlaceAndMovesTheLeague) {
    start();
    race().RefreshData();
    setOpponents(1);
    serve(4);
    const size_t before = mails().size();
    setLocalTime(saved().EndTime + 60);
    // Time for the opponents is counted from this stamp, so setting it to the end leaves them no
    // race time to catch up on.
    saved().LastRefreshTime = saved().EndTime;

    // Asking for the state notices the end and marks the prize as due, but sends nothing; the mail
    // goes out with tryPop.
    race().GetActivityState();
    EXPECT_TRUE(saved().IsCanReceive);
    EXPECT_EQ(mails().size(), before);
    race().tryPop(false);
    ASSERT_EQ(mails().size(), before + 1);
    EXPECT_EQ(mails().back()->localEmailSource, EmailRewardActivityType::OrderRank);
    // Four orders beat the opponents' single point, hence place 1. The text still names 4 orders
    // although the total is zero afterwards, so it has to be made before the reset.
    EXPECT_THAT(mails().back()->content, testing::HasSubstr("place 1 with 4 orders"));
    EXPECT_EQ(saved().SumFinishOrder, 0);
    EXPECT_EQ(saved().Level, 1);
    EXPECT_EQ(saved().EndTime, 0);
    game.wait(1);
    EXPECT_TRUE(player.sees("StarRankingActivityLevelDialog"));
}

// The upward sign follows the last row within the promotion places, and the downward one precedes
// the first row of the demotion places, even when several rows share that rank.
TEST_F(StarRankingTest, TheSignsStandAtTheEdgesOfPromotionAndDemotion) {
    std::vector<StarRankingData> sixty;
    for (int rank = 1; rank <= 60; ++rank) sixty.push_back(ranked({rank}).front());
    const std::string sixtyLaidOut = layout(StarRankingActivityScroll::withBoundaries(sixty, 10, 50));
    EXPECT_THAT(sixtyLaidOut, testing::HasSubstr("10 ^ 11"));
    EXPECT_THAT(sixtyLaidOut, testing::HasSubstr("49 v 50"));

    EXPECT_EQ(layout(StarRankingActivityScroll::withBoundaries(ranked({1, 2, 3, 3, 3, 4}), 1, 3)), "1 ^ 2 v 3 3 3 4");
    // No sign appears when both edges are the same place, nor below when the upper edge is 0,
    // although a row of rank 3 is there.
    EXPECT_EQ(layout(StarRankingActivityScroll::withBoundaries(ranked({1, 1, 2}), 2, 2)), "1 1 2");
    EXPECT_EQ(layout(StarRankingActivityScroll::withBoundaries(ranked({1, 2, 3}), 0, 3)), "1 2 3");
}

TEST_F(StarRankingTest, TheListKeepsItsRowsWhenTheStandingsAreAskedForAgain) {
    start();
    race().RefreshData();
    GUIManager::addPop<StarRankingActivityDialog>();
    game.wait(1);
    StarRankingData own;
    race().GetPlayerData(own);
    const Ref<RecyclingList> list = player.at("StarRankingActivityDialog")->getInChildren<RecyclingList>();
    // 59 opponents, the player and a single boundary sign: 61 rows.
    EXPECT_EQ(list->count(), opponents + 1 + 1);
    list->jumpTo(list->count() - 1);
    game.wait(0.5);
    EXPECT_TRUE(DB::StarRankingActivity().IsAutoEjected);
}

// The four lists hold 2, 1, 3 and 1 entries, so only the first tier is complete. A score of 20 is
// past the second condition of 10, yet it moves by the first tier's single point to 21.
TEST_F(StarRankingTest, ATierSetOfUnequalListsMovesOnlyByTheTiersThatAllHave) {
    TestTables::patch("cf_starRanking", R"({"0": {"aiCondition": [0, 10], "aiProbability": [1],
        "aiRefreshAddMin": [1, 1, 1], "aiRefreshAddMax": [1]}})");
    start();
    race().RefreshData();
    setOpponents(20);
    // Set back by hand, so that the next refresh finds hours to make up for.
    saved().LastRefreshTime = GTimeUtils::GetLocalTimeStamp() - 3 * 3600;
    race().RefreshData();
    EXPECT_EQ(saved().AiDatas[0]->score, 21);
    EXPECT_GE(Log::count("a tier set has lists of 2, 1, 3 and 1 entries"), 1);
}

// The race has to run all seven days here: three days on from Wednesday noon is Saturday noon,
// when a Monday to Friday race is already over.
TEST_F(StarRankingTest, DaysAwayMoveTheFieldAndTwoLooksWithNoTimeBetweenAgree) {
    TestTables::patch("cf_starRanking",
                      R"({"0": {"startTime": [1, 2, 3, 4, 5, 6, 0], "aiProbability": [1, 1, 1, 1]}})");
    start();
    race().RefreshData();
    setOpponents(7);
    game.restart(3 * 24 * 3600.0);
    game.wait(1);
    race().RefreshData();
    StarRankingData own;
    const std::vector<StarRankingData> first = race().GetPlayerData(own);
    const std::vector<StarRankingData> second = race().GetPlayerData(own);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Names are compared as well as counts, so opponents with equal scores must keep their
        // order from one look to the next.
        EXPECT_EQ(first[i].name, second[i].name);
        if (i == 0) continue;
        // Dense places: scores of 9, 9 and 8 would give 1, 1 and 2.
        EXPECT_EQ(first[i].ranking, first[i - 1].ranking + (first[i].score == first[i - 1].score ? 0 : 1));
    }
    EXPECT_GT(first.front().score, 7);
}

// One name cannot fill 59 places. The race still runs, but with no opponents at all instead of a
// partial field, and the dialog lists one row with no signs.
TEST_F(StarRankingTest, TooFewNamesLeaveThePlayerAloneInTheRace) {
    TestTables::replace("cf_robotName", R"([{"id": 1, "name": "Ada"}])");
    start();
    EXPECT_EQ(race().RefreshData(), ActivityState::During);
    EXPECT_EQ(saved().AiDatas.Count(), 0);
    EXPECT_GE(Log::count("init ai data error"), 1);
    serve(1);
    GUIManager::addPop<StarRankingActivityDialog>();
    game.wait(1);
    EXPECT_EQ(player.at("StarRankingActivityDialog")->getInChildren<RecyclingList>()->count(), 1);
}

TEST_F(StarRankingTest, ThePrepareDialogLeadsToTheListWithBothSigns) {
    TestTables::patch("cf_starRanking", R"({"0": {"upDownCondition": [5, 25]}})");
    start();
    // Its prepare dialog may have shown on arrival and been put aside: this player has not seen it yet.
    GUIManager::findRemove<StarRankingActivityDialog>();
    saved().IsAutoPopPre = false;
    saved().IsAutoEjected = false;
    race().RefreshData();
    // Scores of 1 to 59 give each opponent its own place, so places 5 and 25 both exist and the
    // list gets both signs: 62 rows.
    for (int i = 0; i < saved().AiDatas.Count(); ++i) saved().AiDatas[i]->score = i + 1;
    race().tryPop(true);
    player.tap("StarRankingActivityPrepare/okBtn");
    player.waitFor("StarRankingActivityDialog");
    game.wait(1);
    EXPECT_TRUE(saved().IsAutoPopPre);
    EXPECT_TRUE(saved().IsAutoEjected);
    const Ref<RecyclingList> list = player.at("StarRankingActivityDialog")->getInChildren<RecyclingList>();
    EXPECT_EQ(list->count(), opponents + 1 + 2);
}

// While the race runs its dialog may open at any moment, by itself over the board or from the list of events at home:
// what it shows waits on the atlas's pages meanwhile, its rows' medals, backgrounds, badges and prizes as the standings
// fill them and the glyphs of their names, so that its first frame leaves nothing out and its picture is begun there.
TEST_F(StarRankingTest, TheRaceDialogsFirstFrameFindsAllThatItShows) {
    start();
    GUIManager::findRemove<StarRankingActivityDialog>();
    // Marked as already seen, so that neither dialog counts as new and the test itself decides
    // when the race dialog opens.
    saved().IsAutoPopPre = true;
    saved().IsAutoEjected = true;
    for (int i = 0; i < saved().AiDatas.Count(); ++i) saved().AiDatas[i]->score = i + 1;
    saved().AiDatas.Save();
    // The pops are looked at again on the board, as at a level.
    drawFramesWithTimeAhead(1);
    race().refresh(false);
    expectItsFirstFrameWholeOverTheBoardAndAtHome<StarRankingActivityDialog>([&](const char* where) {
        // Runs once over the board and once at home; the argument names the place in a failure
        // message.
        EXPECT_GE(expectOnThePagesAsDrawn(*player.at("StarRankingActivityDialog"), {"badge"}), 5) << where;
    });
}

}  // namespace
