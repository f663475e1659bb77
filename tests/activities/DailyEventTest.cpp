#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "activities/ActivityNews.h"
#include "activities/dailyEvent/DailyEventManager.h"
#include "activities/dailyEvent/screens/DailyEventContent.h"
#include "activities/dailyEvent/screens/DailyEventPanel.h"
#include "activities/tasks/TaskEventManager.h"
#include "activities/tasks/TaskEventUtils.h"
#include "board/BoardTest.h"
#include "board/rules/ProductTagManager.h"
#include "data/DB.h"
#include "data/modules/activities/DailyEvent.h"
#include "data/player/Store.h"
#include "enums/OrderType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "framework/widgets/CustomGrid.h"
#include "orders/OrderManager.h"
#include "orders/cards/OrderBase.h"
#include "platform/render/Atlas.h"
#include "platform/render/Window.h"
#include "platform/scene/Ahead.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/LocalServer.h"
#include "shell/social/screens/RatePop.h"
#include "shell/ui/GUIManager.h"

using namespace item;

namespace {

// The main board's event: merge 3 times and hold 2 wheat, 10 and 20 gold, 40 gold for both. A special event of one
// merge follows a final claim for sure.
class DailyEventTest : public BoardTest {
protected:
    // Frame after frame, with the time between them given to the work ahead, until the automatic pop shows, for some
    // twenty seconds at most; `atFirstSight` looks at it before the frame that first shows it is drawn, and `eachFrame`
    // at every frame before it is drawn. Whether it showed.
    bool drawUntilThePopShows(const std::function<void()>& atFirstSight,
                              const std::function<void(int frame)>& eachFrame = {}) {
        Window& window = player.window();
        for (int frame = 0; frame < 1200; ++frame) {
            const auto due = Ahead::Clock::now() + std::chrono::milliseconds(16);
            Ahead::work(due);
            std::this_thread::sleep_until(due);
            game.frames();
            if (eachFrame) eachFrame(frame);
            const bool shown = player.sees("DailyEventPanel/_copyCell");
            if (shown) atFirstSight();
            window.draw();
            if (shown) return true;
        }
        return false;
    }
    DailyEventTest() {
        TestTables::setConstants(R"({"dailyEventOpenLevel": 1, "dailyEventStartProbability": 100})");
        TestTables::replace("cf_taskEvent", R"({
            "1": {"id": 1, "nameEnum": 1, "desc": "TaskMerge", "type": 5, "needCountRange": "3", "rewardId": 9301},
            "2": {"id": 2, "nameEnum": 1, "desc": "TaskHold", "type": 4, "needCountRange": "2", "productId": 1001,
                  "rewardId": 9302},
            "3": {"id": 3, "nameEnum": 1, "desc": "TaskMerge", "type": 5, "needCountRange": "1", "rewardId": 9301}})");
        TestTables::replace("cf_dailyEventLib", R"([
            {"id": 1, "battleType": 0, "type": 1, "continueHour": 24, "name": "DailyEventName1",
             "desc": "DailyEventDesc1", "taskEventCount": 2, "taskEventIds": "1|2", "rewardId": 9303},
            {"id": 2, "battleType": 0, "type": 2, "continueHour": 12, "name": "DailyEventName3",
             "desc": "DailyEventDesc3", "taskEventCount": 1, "taskEventIds": "3", "rewardId": 9303}])");
        TestTables::patch("cfbt_reward", R"({"9301": {"id": 9301, "items": "1,10"},
            "9302": {"id": 9302, "items": "1,20"}, "9303": {"id": 9303, "items": "1,40"}})");
    }

    void startWithEvent() {
        start();
        ASSERT_TRUE(game.waitUntil(GTimeServer::IsServerTime, 11));
        game.wait(1);
    }
    static DailyEventManager& manager() { return *board().dailyEventManager(); }
    static std::shared_ptr<DailyEventData> event() { return manager().record(); }
    void merge() {
        put(wheat + 3, 0, 1);
        put(wheat + 3, 0, 2);
        drag(0, 1, 0, 2);
        board().productManager()->removeProduct(at(0, 2), false);
    }
    // The rows' buttons that claim.
    std::vector<Ref<Node>> claimable() {
        std::vector<Ref<Node>> buttons = player.findAll("DailyEventPanel/_copyCell/getRewardBtn");
        std::erase_if(buttons, [](const Ref<Node>& button) { return !button->get<Button>()->isInteractable(); });
        return buttons;
    }
    // Completes the tasks while the event's automatic pop lies over the board, and claims all of it there.
    void claimAllInTheAutomaticPop() {
        startWithEvent();
        ASSERT_TRUE(player.sees("DailyEventPanel"));
        TaskEventManager::ins().check(TaskEventType::MergeCount, 3, 0, MyItemType::INVALID, BattleType::battle,
                                      OrderType::None);
        put(wheat, 2, 1);
        put(wheat, 2, 2);
        game.wait(0.5);
        claimAllRows();
        player.tap("DailyEventPanel/getRewardBtn");
        player.tap(player.waitFor("RewardPop/okBtn"));
        game.wait(1.5);
    }
    void claimAllRows() {
        for (int claims = 0; claims < 4 && !claimable().empty(); ++claims) {
            player.tap(claimable().front());
            player.tap(player.waitFor("RewardPop/okBtn"));
            game.wait(1.5);
        }
    }
};

TEST_F(DailyEventTest, AnEventPopsOnceLeadsTheStripAndPaysEachTaskOnce) {
    startWithEvent();
    ASSERT_EQ(event()->taskEventKeys.size(), 2u);
    ASSERT_TRUE(player.sees("DailyEventPanel"));
    player.tap("DailyEventPanel/closeBtn");
    game.wait(1);
    EXPECT_TRUE(event()->isAutoPop);
    manager().refresh();
    game.wait(1);
    EXPECT_FALSE(player.sees("DailyEventPanel")) << "it pops once";
    EXPECT_TRUE(player.sees("dailyEvent"));
    for (const auto& [id, card] : board().orderManager()->getOrderRoles()) {
        EXPECT_LT(player.at("dailyEvent")->canvasRect().max.x, card->node()->canvasRect().min.x);
    }

    for (int i = 0; i < 3; ++i) merge();
    put(wheat, 2, 1);
    put(wheat, 2, 2);
    put(wheat, 2, 3);
    EXPECT_TRUE(manager().checkRed());
    const int before = gold();
    player.tap("dailyEvent/normalBtn");
    player.waitFor("DailyEventPanel/closeBtn");
    claimAllRows();
    EXPECT_EQ(gold(), before + 30);
    EXPECT_EQ(board().productTagManager()->productsMapHas(wheat), 1) << "holding two cost two";
    EXPECT_EQ(event()->claimedCount(), 2);
    for (const Ref<Node>& row : player.findAll("DailyEventPanel/_copyCell")) {
        EXPECT_TRUE(row->findBelow("gotRewardTag")->isActiveInHierarchy());
        EXPECT_EQ(row->findBelow("getRewardBtn")->alpha(), 0.f) << "the check of a claimed task stands alone";
    }

    // The final claim starts the special event at once, whose entry takes the place of the first.
    player.tap("DailyEventPanel/getRewardBtn");
    player.tap(player.waitFor("RewardPop/okBtn"));
    game.wait(1.5);
    EXPECT_EQ(gold(), before + 70);
    EXPECT_EQ(event()->type, DailyEventType::Special);
    EXPECT_EQ(event()->specialProbability, 0);
    EXPECT_TRUE(player.sees("dailyEvent/specialBtn"));
}

// The event's automatic pop waits, unseen at the head of the queue, for the pictures that it shows, held as the event
// is due, and its first frame finds them on the atlas's pages: the goals and rewards of both tasks, and the final
// reward. A pop queued meanwhile waits behind it, as it would behind the pop shown.
TEST_F(DailyEventTest, TheAutomaticPopFindsItsPicturesOnThePagesInItsFirstFrameAndKeepsItsTurn) {
    start();
    player.window();
    // As in play, the window has drawn before the board opens.
    drawFramesWithTimeAhead(1);
    game.restart();
    ASSERT_TRUE(GUIManager::findAutoPop<DailyEventPanel>()) << "it waits in the queue";
    GUIManager::addAutoPop<RatePop>();
    EXPECT_TRUE(drawUntilThePopShows(
        [&] {
            EXPECT_EQ(expectOnThePagesAsDrawn(*player.at("DailyEventPanel"), {"needProductIcon", "rewardIcon"}), 5);
        },
        [&](int frame) { EXPECT_FALSE(player.sees("RatePop")) << "frame " << frame; }));
    EXPECT_TRUE(GUIManager::findAutoPop<RatePop>());
}

// The same pop finds the glyphs of its texts on the atlas's pages as it first shows, its rows' goals and counts and its
// own name, description and prize too, put there while it waited, so that its first frame neither puts them there nor
// sends them. The copies of its rows that they are read from claim nothing.
TEST_F(DailyEventTest, TheAutomaticPopFindsTheGlyphsOfItsTextsOnThePagesInItsFirstFrame) {
    start();
    player.window();
    drawFramesWithTimeAhead(1);
    // That frame showed the pop: a fresh run's pages hold none of its glyphs.
    Atlas::drawing()->clear();
    game.restart();
    ASSERT_TRUE(GUIManager::findAutoPop<DailyEventPanel>());
    const auto claimed = [] {
        return std::ranges::count_if(
            TaskEventUtils::getSortDatas(TaskEventName::DailyEvent, event()->taskEventKeys.keys()),
            [](const auto& task) { return task->isGotReward; });
    };
    const auto claimedBefore = claimed();
    EXPECT_TRUE(drawUntilThePopShows([&] {
        int texts = 0;
        for (const Ref<Text>& text : player.at("DailyEventPanel")->getAllInChildren<Text>()) {
            if (text->text().empty()) continue;
            EXPECT_TRUE(text->hasGlyphsOnThePages()) << text->node()->name() << ": " << text->text();
            ++texts;
        }
        EXPECT_GE(texts, 6);
    }));
    EXPECT_EQ(claimed(), claimedBefore);
}

// The event's rule claims and pays, with no dialog open: each claim once, paid before the reward dialog is told of it.
TEST_F(DailyEventTest, TheEventsRulePaysEachClaimOnceBeforeItIsShown) {
    startWithEvent();
    player.tap("DailyEventPanel/closeBtn");
    game.wait(1);
    for (int i = 0; i < 3; ++i) merge();
    put(wheat, 2, 1);
    put(wheat, 2, 2);
    game.wait(0.5);
    const int before = gold();
    int shown = 0;
    EEvent::ins().On(EEventName::OnActivityNews, Callback<const ActivityNews&>([&](const ActivityNews& news) {
                         if (news.kind != ActivityNews::Kind::RewardsShown) return;
                         shown += news.rewards.at(0).count;
                         EXPECT_EQ(gold() - before, shown) << "paid before it is shown";
                     }));

    EXPECT_FALSE(manager().canClaimFinalReward());
    for (const std::string& key : event()->taskEventKeys.keys()) {
        const auto task = TaskEventManager::ins().getData(TaskEventName::DailyEvent, key);
        manager().claimTask(task);
        manager().claimTask(task);
    }
    EXPECT_EQ(shown, 30);
    ASSERT_TRUE(manager().canClaimFinalReward());
    manager().claimFinalReward();
    manager().claimFinalReward();
    EXPECT_EQ(shown, 70);
    EXPECT_EQ(gold(), before + 70);
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 0);
}

TEST_F(DailyEventTest, AClaimMadeInTheAutomaticPopHidesTheEntry) {
    TestTables::setConstants(R"({"dailyEventStartProbability": 0})");
    claimAllInTheAutomaticPop();
    EXPECT_TRUE(event()->isFinallyRewardGot);
    EXPECT_EQ(event()->specialProbability, 20);
    EXPECT_FALSE(player.sees("dailyEvent"));
}

// The special event that such a claim starts is an event of its own, and pops up by itself once, as every event does.
TEST_F(DailyEventTest, ASpecialEventStartedInTheAutomaticPopPopsUpItself) {
    claimAllInTheAutomaticPop();
    ASSERT_EQ(event()->type, DailyEventType::Special);
    EXPECT_TRUE(player.sees("dailyEvent/specialBtn"));
    player.waitFor("DailyEventPanel/closeBtn");
    EXPECT_TRUE(player.reads("0 / 1"));
    player.tap("DailyEventPanel/closeBtn");
    game.wait(1);
    EXPECT_TRUE(event()->isAutoPop);
    manager().refresh();
    game.wait(1);
    EXPECT_FALSE(player.sees("DailyEventPanel"));
}

TEST_F(DailyEventTest, ALostCounterComesBackAndAClaimedOneStaysClaimed) {
    startWithEvent();
    const std::vector<std::string> keys = event()->taskEventKeys.keys();
    // Both counters reach the store with the event, not 20 seconds later.
    const std::string stored = Host::preferences().getString("TaskEvent.datas.DailyEvent");
    for (const std::string& key : keys) EXPECT_NE(stored.find(key), std::string::npos) << stored;

    for (int i = 0; i < 3; ++i) merge();
    manager().addOneTaskRewardGot(TaskEventManager::ins().getData(TaskEventName::DailyEvent, keys.front()));
    TaskEventManager::ins().removeAll(TaskEventName::DailyEvent);
    manager().refresh();
    ASSERT_EQ(event()->taskEventKeys.size(), 2u);
    for (const auto& [key, id] : event()->taskEventKeys) {
        bool has = false;
        const auto counter = TaskEventManager::ins().getData(TaskEventName::DailyEvent, key, has);
        EXPECT_TRUE(has);
        EXPECT_EQ(counter->isGotReward, key == keys.front()) << key;
    }
}

TEST_F(DailyEventTest, AnEventWithoutTasksCannotBeClaimedAndEndsWithItsTime) {
    TestTables::replace("cf_taskEvent", "{}");
    startWithEvent();
    EXPECT_TRUE(event()->taskEventKeys.empty());
    EXPECT_EQ(manager().progress(), 0.f);
    EXPECT_FALSE(manager().checkRed());
    EXPECT_FALSE(player.sees("DailyEventPanel/getRewardBtn"));
    const int firstId = event()->id;
    game.moveClock(25 * 3600);
    manager().refresh();
    EXPECT_GT(event()->timestamp, GTimeServer::GetLocalTimeStamp()) << firstId;
}

// The claim is booked before its gems reach the server: refused, they stay owed through a quit, and are paid once
// when the server answers; the row cannot be claimed a second time meanwhile.
TEST_F(DailyEventTest, ATaskWhoseGemsTheServerRefusesIsPaidOnceWhenItAnswersAfterAQuit) {
    TestTables::setConstants(R"({"dailyEventStartProbability": 0})");
    TestTables::patch("cfbt_reward", R"({"9301": {"items": "2,5"}})");
    startWithEvent();
    ASSERT_TRUE(player.sees("DailyEventPanel"));
    TaskEventManager::ins().check(TaskEventType::MergeCount, 3, 0, MyItemType::INVALID, BattleType::battle,
                                  OrderType::None);
    game.wait(0.5);
    const auto merges =
        std::ranges::find(event()->taskEventKeys, 1, [](const auto& task) { return task.second; })->first;
    const int before = gems();
    game.server().traffic.script({.path = "/data", .method = "POST", .reply = ServerReply{500}});
    ASSERT_EQ(claimable().size(), 1u);
    player.tap(claimable().front());
    game.wait(2);
    EXPECT_TRUE(event()->isClaimed(merges));
    EXPECT_EQ(gems(), before);
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 1);
    EXPECT_TRUE(claimable().empty());

    game.restart();
    game.wait(2);
    EXPECT_EQ(gems(), before);
    game.server().traffic.heal();
    game.wait(15);
    EXPECT_EQ(gems(), before + 5);
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 0);
    EXPECT_TRUE(event()->isClaimed(merges));
    game.restart();
    game.wait(3);
    EXPECT_EQ(gems(), before + 5);
}

}  // namespace
