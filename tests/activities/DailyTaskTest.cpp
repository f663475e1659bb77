#include "activities/tasks/DailyTaskManager.h"
#include "activities/tasks/screens/DailyTaskRewardPop.h"
#include "board/BoardTest.h"
#include "data/DB.h"
#include "data/login/DataCenterLoginMgr.h"
#include "data/modules/activities/DailyTask.h"
#include "data/modules/board/Order.h"
#include "data/player/Account.h"
#include "data/player/Store.h"
#include "data/records/EmailInfo.h"
#include "enums/OrderType.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/LocalServer.h"
#include "services/mail/EmailManager.h"
#include "shell/ui/GUIManager.h"

using EmailSystem::EmailManager;

namespace {

// Day 1 of the main board has two tasks, of 2 and 3 orders, paying 10 and 20 gold, and 40 gold for both.
class DailyTaskTest : public BoardTest {
protected:
    DailyTaskTest() {
        TestTables::setConstants(R"({"dailyTaskStartDay": 1})");
        TestTables::replace("cfbt_dailyTask", R"([
            {"DayIndex": 1, "TaskIndex": 1, "TaskCount": 2, "RewardId": 9001, "OtherRewardId": 9003},
            {"DayIndex": 1, "TaskIndex": 2, "TaskCount": 3, "RewardId": 9002, "OtherRewardId": 0}])");
        TestTables::patch("cfbt_reward", R"({"9001": {"id": 9001, "items": "1,10", "products": ""},
            "9002": {"id": 9002, "items": "1,20", "products": ""}, "9003": {"id": 9003, "items": "1,40", "products": ""}})");
    }

    static DailyTaskManager& tasks() { return DailyTaskManager::ins(); }
    static void serve(int orders, OrderType type = OrderType::Order, BattleType board = BattleType::battle) {
        for (int order = 0; order < orders; ++order) tasks().OnFinishTask(board, type, 1);
    }
    static std::vector<EmailManager::Mail> mails() { return EmailManager::Instance().GetTotalEmailList(); }

    void openDialog() {
        player.tap("dailyTask/btn");
        player.waitFor("DailyTaskDialog/_closeButton");
        game.wait(0.5);
    }
    void claimInDialog() {
        player.tap("DailyTaskDialog/_buttonReceive");
        player.tap(player.waitFor("RewardPop/okBtn"));
        game.wait(2);
    }

    // Task 1 pays 5 gems, which the server must take before they are paid.
    static void payGems() {
        TestTables::patch("cfbt_reward", R"({"9001": {"id": 9001, "items": "2,5", "products": ""}})");
    }
    // Claims task 1's gems in the dialog while the server cannot take them: they stay owed.
    void claimGemsThatWait(int before) {
        openDialog();
        player.tap("DailyTaskDialog/_buttonReceive");
        game.wait(2);
        EXPECT_EQ(gems(), before);
        EXPECT_EQ(DB::Store().OwedRewards.Count(), 1);
    }
    // The gems are paid and owed no more, and a restart pays nothing again.
    void expectGemsPaidOnce(int before) {
        EXPECT_EQ(gems(), before + 5);
        EXPECT_EQ(DB::Store().OwedRewards.Count(), 0);
        game.restart();
        game.wait(3);
        EXPECT_EQ(gems(), before + 5);
    }
};

TEST_F(DailyTaskTest, AClaimPaysOnceAndTheDayEndsWithOneMailOfWhatIsLeft) {
    start();
    ASSERT_EQ(tasks().DayIndex(), 1);
    ASSERT_EQ(tasks().TaskCount(), 2);
    serve(2);
    EXPECT_TRUE(tasks().CanReceiveTaskReward());
    EXPECT_EQ(tasks().GetCurrentShowIndex(), 1);

    const int before = gold();
    openDialog();
    claimInDialog();
    EXPECT_EQ(gold(), before + 10);
    int selected = 0;
    for (const Ref<Toggle>& tab : player.find("DailyTaskDialog")->getAllInChildren<Toggle>()) selected += tab->isOn();
    EXPECT_EQ(selected, 1) << "the claim moves the selection to the next tab";
    tasks().TryReceiveTaskReward(1);
    game.wait(1);
    EXPECT_EQ(gold(), before + 10) << "a taken task pays nothing more";
    EXPECT_FALSE(player.sees("RewardPop"));

    // Orders on side boards, ad orders and special orders on a plain day do not count.
    serve(1, OrderType::OrderAd);
    serve(1, OrderType::OrderSpecial);
    serve(1, OrderType::Order, BattleType::battleCopy1);
    EXPECT_EQ(tasks().CompletedTaskCount(), 2);
    serve(3);
    EXPECT_TRUE(tasks().IsCompletedAllTask());

    // The new-day dialog of the order events ends the task day whatever the order day.
    const size_t mailsBefore = mails().size();
    tasks().EndedCurrentDay();
    const auto sent = mails();
    ASSERT_EQ(sent.size(), mailsBefore + 1);
    int mailed = 0;
    for (const RewardData& reward : sent.back()->rewardList) {
        mailed += reward.count;
    }
    EXPECT_EQ(mailed, 60) << "task 2's and the final reward";
    EXPECT_EQ(tasks().CompletedTaskCount(), 0);
    EXPECT_FALSE(tasks().CanReceiveTaskReward());

    tasks().EndedCurrentDay();
    EXPECT_EQ(mails().size(), mailsBefore + 1) << "nothing was earned on the new day";
}

TEST_F(DailyTaskTest, BeforeItsFirstDayTheCardStandsLockedAndOpensNothing) {
    TestTables::setConstants(R"({"dailyTaskStartDay": 3})");
    start();
    game.wait(1);
    ASSERT_TRUE(player.sees("dailyTask/btn"));
    EXPECT_TRUE(player.sees("dailyTask/lock"));
    EXPECT_EQ(player.find("dailyTask/day")->get<Text>()->text(), "Day 3");
    player.tap("dailyTask/btn");
    game.wait(0.5);
    EXPECT_FALSE(player.sees("DailyTaskDialog"));
    EXPECT_FALSE(player.sees("dailyTask/redDot"));

    DB::Order().Day.Set(BattleType::battle, 3);
    tasks().RefreshData();
    game.wait(0.5);
    EXPECT_FALSE(player.sees("dailyTask/lock"));
    openDialog();
}

TEST_F(DailyTaskTest, AnOrderDayThatMovesOnEndsTheTaskDayAtItsNextOrder) {
    start();
    serve(3);
    DB::Order().Day.Set(BattleType::battle, 2);
    serve(1);
    EXPECT_EQ(tasks().DayIndex(), 2);
    EXPECT_EQ(tasks().CompletedTaskCount(), 0);
    ASSERT_FALSE(mails().empty());
    EXPECT_EQ(mails().back()->rewardList.front().count, 10) << "the order counted for the old day, whose first task "
                                                               "alone was done";
}

TEST_F(DailyTaskTest, TheDrawnPlanSplitsTheDaysCustomersAndTheDialogWorksWithoutAFinalRow) {
    TestTables::replace("cfbt_dailyTask", "[]");
    TestTables::setConstants(R"({"dailyTaskRandomCount": [5, 6], "dailyTaskRandomReward": [9001],
                                 "dailyTaskRandomOtherReward": [77777]})");
    TestTables::patch("cfbt_orderDays", R"([{"id": 60, "battleType": 0, "roleCount": 23}])");
    start();
    DB::Order().Day.Set(BattleType::battle, 60);
    tasks().EndedCurrentDay();
    std::vector<int> counts;
    for (const auto& [key, task] : tasks().CurrentConfigsByDayIndex()) counts.push_back(task.TaskCount);
    EXPECT_EQ(counts, (std::vector{4, 4, 4, 4, 7}));

    serve(23);
    EXPECT_EQ(tasks().GetCurrentShowIndex(), 1);
    for (int task = 1; task <= 5; ++task) DB::DailyTask().ReceivedTaskRewardByIndex(task);
    EXPECT_EQ(tasks().GetCurrentShowIndex(), 6);
    // Without the final reward's row its tab is missing, and the dialog shows the last task.
    openDialog();
    EXPECT_FALSE(player.sees("DailyTaskDialog/final"));
    EXPECT_TRUE(player.reads("7/7"));
}

// The claim is booked before its gems reach the server: refused, they stay owed through a quit and are paid once
// when the server answers; meanwhile the task cannot be claimed again, and the day's mail leaves it out.
TEST_F(DailyTaskTest, AClaimWhoseGemsTheServerRefusesIsBookedAndPaidOnceAfterAQuit) {
    payGems();
    start();
    // Logged in.
    game.wait(3);
    serve(2);
    const int before = gems();
    game.server().traffic.script({.path = "/data", .method = "POST", .reply = ServerReply{500}});
    claimGemsThatWait(before);
    EXPECT_TRUE(DB::DailyTask().IsReceivedTaskReward(1));
    EXPECT_FALSE(tasks().CanReceiveTaskReward());
    EXPECT_FALSE(player.sees("DailyTaskDialog/_buttonReceive"));
    tasks().TryReceiveTaskReward(1);
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 1) << "a booked task books nothing more";

    game.restart();
    game.wait(2);
    EXPECT_EQ(gems(), before);
    EXPECT_EQ(tasks().CompletedTaskCount(), 2);
    EXPECT_TRUE(DB::DailyTask().IsReceivedTaskReward(1));
    game.server().traffic.heal();
    game.wait(15);
    const size_t mailsBefore = mails().size();
    tasks().EndedCurrentDay();
    EXPECT_EQ(mails().size(), mailsBefore) << "the claimed task is not mailed";
    expectGemsPaidOnce(before);
}

// Claimed while the game could not reach the server, the gems wait. The login that reaches it pays them, once, also
// when the player takes the server's save, after which no upload may come for a long while.
TEST_F(DailyTaskTest, GemsClaimedOfflineArePaidOnceByTheNextLoginIntoTheServersSave) {
    payGems();
    start();
    game.wait(3);
    const int before = gems();
    DataCenterLoginMgr::I().SignOut(false);
    game.server().traffic.script({.path = "/", .reply = ServerReply{503}});
    serve(2);
    player.setItem(MyItemType::Gold, 777);
    claimGemsThatWait(before);

    game.server().traffic.heal();
    game.quit();
    game.launch();
    player.waitFor("LoginDataCompare", 20);
    game.wait(1);
    player.tap("LoginDataCompare/remoteUser");
    player.tap("LoginDataCompare/okBtn");
    game.wait(3);
    ASSERT_TRUE(DB::Account().IsLogin());
    expectGemsPaidOnce(before);
}

// A player who never reached the server claims gems: they wait, and once the server is back the game signs in by
// itself, without a restart, and pays them once.
TEST_F(DailyTaskTest, GemsClaimedBeforeTheFirstLoginArePaidOnceByTheLogin) {
    payGems();
    game.server().traffic.script({.path = "/", .reply = ServerReply{503}});
    start();
    game.wait(3);
    ASSERT_FALSE(DB::Account().IsLogin());
    serve(2);
    const int before = gems();
    claimGemsThatWait(before);

    game.server().traffic.heal();
    player.closePops();
    game.wait(40);
    ASSERT_TRUE(DB::Account().IsLogin());
    expectGemsPaidOnce(before);
}

// The small reward dialog's rewards are the tasks' rule's to pay, as it closes: once, however often it is closed; gems
// that the server refuses stay owed, and the rest is paid.
TEST_F(DailyTaskTest, TheRewardDialogsRewardsArePaidOnceAsItCloses) {
    start();
    game.wait(3);
    const int gold = this->gold(), gems = this->gems();
    game.server().traffic.script({.path = "/data", .method = "POST", .reply = ServerReply{500}});
    const Ref<DailyTaskRewardPop> pop = GUIManager::addPop<DailyTaskRewardPop>();
    pop->ShowRewardView({RewardData().setMyItem(MyItemType::Gold, 25), RewardData().setMyItem(MyItemType::Gems, 5)});
    player.tap("DailyTaskRewardPop/receiveBtn");
    pop->close();
    game.wait(3);
    EXPECT_EQ(this->gems(), gems);
    EXPECT_EQ(this->gold(), gold + 25);
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 1);

    game.server().traffic.heal();
    game.wait(15);
    EXPECT_EQ(this->gold(), gold + 25);
    EXPECT_EQ(this->gems(), gems + 5);
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 0);
}

}  // namespace
