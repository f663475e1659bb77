#include "board/areas/BattleAreaManager.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "config/rows/RankingRows.h"
#include "config/rows/TutorialRows.h"
#include "data/modules/rankings/AIRankRefresh.h"
#include "data/modules/rankings/CollectRankingActivity.h"
#include "data/player/Store.h"
#include "data/player/User.h"
#include "data/records/EmailInfo.h"
#include "data/store/AssembleDB.h"
#include "framework/time/GTimeUtils.h"
#include "platform/Host.h"
#include "platform/core/DateTime.h"
#include "platform/render/Painter.h"
#include "platform/render/Window.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "rankings/collect/screens/CollectRankingActivityDialog.h"
#include "server/LocalServer.h"
#include "services/mail/EmailManager.h"
#include "shell/tutorial/TeacherPanel.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

using EmailSystem::EmailManager;
using testing::ElementsAre;

namespace {

constexpr MyItemType Ribbon = MyItemType::CollectItem501;
constexpr int opponents = 19;

class CollectRankingTest : public PlayTest {
protected:
    CollectRankingTest() {
        // Three stages of 10, 20 and 30, and a prize for the first place only.
        TestTables::replace("cf_collectRankingStageReward", R"([{"period": 1, "condition": 10, "reward": 7111},
            {"period": 1, "condition": 20, "reward": 7112}, {"period": 1, "condition": 30, "reward": 7113}])");
        TestTables::replace("cf_collectRankingReward", R"([{"period": 1, "condition": [1, 1], "rewardId": 7101}])");
        game.clock.setUtcSeconds(DateTime(2026, 1, 3, 12, 0, 0).stamp());
    }

    void start() {
        player.startSeasoned(10);
        game.wait(1);
        GUIManager::removeMoreAutoPopLayer(0);
    }

    static CollectRankingActivityMgr& race() { return CollectRankingActivityMgr::ins(); }
    static DataCenter::CollectRankingActivity& saved() { return DB::CollectRankingActivity(); }
    static std::vector<EmailManager::Mail> mails() { return EmailManager::Instance().GetTotalEmailList(); }

    // Every opponent at that score.
    static void setOpponents(int score) {
        for (const auto& row : saved().AiDatas) row->score = score;
        saved().AiDatas.Save();
    }
    // Opponents that never move: a percent test passes on a draw of 0 or more.
    static void holdOpponents() {
        TestTables::patch("cf_aiRankRefresh", R"({"1": {"aiHigherAddScorePercent": -1, "aiLowerAddScorePercent": -1,
            "aiLowerAddScorePercent2": -1, "aiLowerAddScorePercent3": -1}})");
    }
    void setLocalTime(int64_t stamp) {
        game.clock.advance(static_cast<double>(stamp - GTimeUtils::GetLocalTimeStamp()));
    }
};

TEST_F(CollectRankingTest, APeriodRunsWithItsTimeBoardAndAnnouncesItselfOnce) {
    start();
    EXPECT_EQ(race().RefreshData(), ActivityState::During);
    EXPECT_EQ(saved().StartTime, DateTime(2026, 1, 1).stamp());
    EXPECT_EQ(saved().EndTime, DateTime(2027, 2, 1).stamp());
    EXPECT_EQ(saved().AiDatas.Count(), opponents);
    EXPECT_TRUE(saved().IsAutoPopPre);

    // It came with the start, and stays away after the next.
    game.restart();
    game.wait(1);
    EXPECT_FALSE(player.sees("CollectRankingActivityPrepare"));
}

TEST_F(CollectRankingTest, GatheringCountsOnlyWithinThePeriod) {
    start();
    race().RefreshData();
    race().SetFinishCount(10, false);
    EXPECT_EQ(race().CollectedCount(), 10);
    EXPECT_EQ(DB::User().getItem(Ribbon), 10);

    CollectRankingData own;
    const std::vector<CollectRankingData> rows = race().GetPlayerData(own);
    EXPECT_EQ(std::ssize(rows), opponents + 1);
    EXPECT_TRUE(std::ranges::is_sorted(rows, std::greater{}, &CollectRankingData::score));

    setLocalTime(saved().EndTime);
    race().SetFinishCount(5, false);
    EXPECT_EQ(race().CollectedCount(), 10);
    EXPECT_EQ(race().RefreshData(), ActivityState::During);
}

TEST_F(CollectRankingTest, ItsEndMailsTheRankPrizeAndTheStagesNotTaken) {
    holdOpponents();
    start();
    race().RefreshData();
    race().SetFinishCount(25, false);
    setOpponents(3);
    saved().ReceivedStageRewardByIndex(0);
    const size_t before = mails().size();

    setLocalTime(saved().EndTime + 1);
    EXPECT_EQ(race().RefreshData(), ActivityState::NoStart);
    EXPECT_TRUE(race().IsActivityEnd());
    EXPECT_TRUE(DB::AIRankRefresh().TargetScores.contains(AIRankRefreshType::CollectRanking));
    race().TryPop();

    ASSERT_EQ(mails().size(), before + 1);
    const EmailManager::Mail mail = mails().back();
    EXPECT_EQ(mail->localEmailSource, EmailRewardActivityType::StarCollectRank);
    EXPECT_EQ(mail->receiveTime, DateTime(2027, 2, 1).stamp());
    std::vector<int> products;
    for (const RewardData& reward : mail->rewardList) products.push_back(reward.id);
    // The first place's generator and gems, then the second stage's.
    EXPECT_THAT(products, ElementsAre(125, 23, 123, 12));
    EXPECT_THAT(mail->content, testing::HasSubstr("place 1 with 25 ribbons"));
    EXPECT_EQ(race().CollectedCount(), 0);
    EXPECT_EQ(DB::User().getItem(Ribbon), 0);
    EXPECT_EQ(saved().EndTime, 0);

    race().TryPop();
    EXPECT_EQ(mails().size(), before + 1);
}

// The activity list asks for the race's state for every card it orders: a look writes the opponents again only once
// time has moved them.
TEST_F(CollectRankingTest, ALookWritesTheOpponentsOnlyWhenAnHourHasMovedThem) {
    start();
    race().RefreshData();
    const std::string key = saved().Asse->deviceKey("aiDatas");
    const std::string written = Host::preferences().getString(key);
    ASSERT_FALSE(written.empty());
    // A change held in memory only tells whether a look wrote the list.
    saved().AiDatas[0]->name += " the second";

    for (int look = 0; look < 3; ++look) {
        game.clock.advance(20 * 60);
        EXPECT_EQ(race().GetActivityState(), ActivityState::During);
        EXPECT_EQ(Host::preferences().getString(key), written) << "look " << look;
    }
    game.clock.advance(61 * 60);
    race().GetActivityState();
    EXPECT_THAT(Host::preferences().getString(key), testing::HasSubstr(" the second"));
    EXPECT_EQ(saved().LastRefreshTime, GTimeUtils::GetLocalTimeStamp());
}

TEST_F(CollectRankingTest, AClimbPastAnOpponentShowsOnTheBoard) {
    holdOpponents();
    start();
    race().RefreshData();
    setOpponents(5);
    saved().AiDatas[0]->score = 9;
    saved().AiDatas.Save();
    race().SetFinishCount(3, false);
    game.wait(0.2);
    EXPECT_FALSE(player.sees("BattleSidePopCollectRank"));

    race().SetFinishCount(4, false);
    game.wait(0.2);
    EXPECT_TRUE(player.sees("BattleSidePopCollectRank"));
}

TEST_F(CollectRankingTest, AStageIsPaidOnceHoweverOftenItIsTapped) {
    start();
    race().RefreshData();
    race().SetFinishCount(12, false);
    const int beforeGold = gold();
    const cf_collectRankingStageReward& first = *race().GetStageRewardConfig(0);
    race().ReceivedStageReward(0, first, {});
    race().ReceivedStageReward(0, first, {});
    game.wait(1);
    EXPECT_TRUE(race().IsReceivedStage(0));
    EXPECT_FALSE(race().IsCanReceiveStageReward());
    race().ReceivedStageReward(0, first, {});
    game.wait(1);
    EXPECT_EQ(GUIManager::popLayers().size(), 1u);
    EXPECT_EQ(gold(), beforeGold);
}

// The box is taken as its reward is booked: gems that the server refuses stay owed through a quit and are paid once
// when it answers, and meanwhile the box cannot be taken again.
TEST_F(CollectRankingTest, AStageWhoseGemsTheServerRefusesIsTakenAndPaidOnceAfterAQuit) {
    TestTables::patch("cfbt_reward", R"({"7111": {"id": 7111, "items": "2,5", "products": ""}})");
    start();
    // Logged in.
    game.wait(3);
    race().RefreshData();
    race().SetFinishCount(12, false);
    const int before = gems();
    game.server().traffic.script({.path = "/data", .method = "POST", .reply = ServerReply{500}});
    const cf_collectRankingStageReward& first = *race().GetStageRewardConfig(0);
    race().ReceivedStageReward(0, first, {});
    game.wait(2);
    EXPECT_EQ(gems(), before);
    EXPECT_TRUE(race().IsReceivedStage(0));
    EXPECT_FALSE(race().IsCanReceiveStageReward());
    race().ReceivedStageReward(0, first, {});
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 1) << "a taken box books nothing more";

    game.restart();
    game.wait(2);
    EXPECT_EQ(gems(), before);
    EXPECT_TRUE(race().IsReceivedStage(0));
    game.server().traffic.heal();
    game.wait(15);
    EXPECT_EQ(gems(), before + 5);
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 0);
}

// The guide on the first ribbon of the travel board ends by opening the race with its pointer shown.
TEST_F(CollectRankingTest, TheRibbonGuideOpensTheRaceWithItsPointer) {
    constexpr int ribbon = 31, guide = 1002;
    start();
    // A seasoned player has seen every guide; this one is to come again.
    DB::User().FinishTeacherIds.Remove(guide);
    game.restart();
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
    ASSERT_EQ(race().RefreshData(), ActivityState::During);
    ASSERT_TRUE(BattleAreaManager::ins().enterBattleByType(BattleType::battleCopy11));
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
    ASSERT_EQ(board().battleType(), BattleType::battleCopy11);

    const Ref<Product> token = player.placeProduct(ribbon, 1, 1);
    const Ref<Node> overlay = player.waitFor("TeacherPanel");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->get<TeacherPanel>()->guide().id, guide);
    player.tap(overlay->get<TeacherPanel>()->guideTargets().front());
    game.wait(1);

    EXPECT_FALSE(TeacherPanel::ins());
    EXPECT_TRUE(DB::User().FinishTeacherIds.Contains(guide));
    const Ref<Node> dialog = player.waitFor("CollectRankingActivityDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(player.sees("CollectRankingActivityDialog/_buttonGuide"));
}

// While the race runs its dialog may open at any moment, from the list of events at home or as the guide to the first
// ribbon on a board ends: what it shows waits on the atlas's pages meanwhile, its header's picture, its stage boxes'
// rewards and its rows' medals, backgrounds and icons as the standings fill them, so that its first frame leaves
// nothing out and its picture is begun there.
TEST_F(CollectRankingTest, TheRaceDialogsFirstFrameFindsAllThatItShows) {
    start();
    ASSERT_EQ(race().RefreshData(), ActivityState::During);
    race().SetCollectedCount(12);
    // The pops are looked at again on the board, as at a level.
    drawFramesWithTimeAhead(1);
    race().TryPop();
    expectItsFirstFrameWholeOverTheBoardAndAtHome<CollectRankingActivityDialog>();
}

}  // namespace
