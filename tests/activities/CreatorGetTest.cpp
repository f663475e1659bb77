/*
 * Plays the creator quests on a real board with small tables of their own. `refresh` opens a quest
 * that the player qualifies for, and the quest's record holds the keys of its task counters. Tasks
 * are claimed through `addOneTaskRewardGot`, by the dialogs or directly, and claiming the final
 * reward lets the next quest open. The tests follow a whole run through the dialogs, then a claim
 * before the board exists, lost counters and task rows, the product line limit, and a reward that
 * the server refuses.
 */
#include "activities/creatorGet/CreatorGetManager.h"
#include "activities/creatorGet/CreatorGetUtils.h"
#include "activities/creatorGet/screens/CreatorGetPanel.h"
#include "activities/tasks/TaskEventManager.h"
#include "board/BoardTest.h"
#include "board/live/LayerBattle.h"
#include "board/rules/ProductTagManager.h"
#include "config/rows/ActivityRows.h"
#include "data/DB.h"
#include "data/modules/activities/CreatorGet.h"
#include "data/modules/board/Products.h"
#include "data/player/Store.h"
#include "enums/OrderType.h"
#include "platform/ui/Button.h"
#include "server/LocalServer.h"
#include "shell/ui/GUIManager.h"

using namespace item;

namespace {

// Quest 1 opens at level 2 while the harvest line has not reached item 105: merge twice (10 gold) and hold two wheat
// (no reward), for 40 gold. Quest 2 lacks its final reward row; quest 3 follows.
class CreatorGetTest : public BoardTest {
protected:
    CreatorGetTest() {
        TestTables::replace("cf_taskEvent", R"({
            "1": {"id": 1, "nameEnum": 2, "desc": "TaskMerge", "type": 5, "needCountRange": "2|2", "rewardId": 9401},
            "2": {"id": 2, "nameEnum": 2, "desc": "TaskHold", "type": 4, "needCountRange": "2|2", "productId": 1001},
            "3": {"id": 3, "nameEnum": 2, "desc": "TaskServe", "type": 3, "needCountRange": "1|1", "rewardId": 9401}})");
        // Quest 2 names reward 77777, which has no row, and the line limit of quest 3 is a single
        // number instead of a pair. So quest 4 is the next after quest 1 that can stay open.
        TestTables::replace("cf_creatorGet", R"([
            {"id": 1, "name": "CreatorGetName1", "desc": "CreatorGetDesc1", "unlockCondition": "1,2",
             "openTime": "2000.1.1-2099.12.31", "productLineLimit": "100|105", "taskEventCount": 2,
             "taskEventIds": "1|2", "rewardId": 9403},
            {"id": 2, "name": "CreatorGetName2", "desc": "CreatorGetDesc2", "unlockCondition": "1,2",
             "openTime": "2000.1.1-2099.12.31", "taskEventCount": 1, "taskEventIds": "3", "rewardId": 77777},
            {"id": 3, "name": "CreatorGetName3", "desc": "CreatorGetDesc3", "unlockCondition": "1,2",
             "openTime": "2000.1.1-2099.12.31", "productLineLimit": "100", "taskEventCount": 1,
             "taskEventIds": "3", "rewardId": 9403},
            {"id": 4, "name": "CreatorGetName3", "desc": "CreatorGetDesc3", "unlockCondition": "1,2",
             "openTime": "2000.1.1-2099.12.31", "taskEventCount": 1, "taskEventIds": "3", "rewardId": 9403}])");
        // A reward item is written as kind and amount, where kind 1 is gold: 10 for a task and 40
        // for the quest.
        TestTables::patch("cfbt_reward", R"({"9401": {"id": 9401, "items": "1,10", "products": ""},
            "9403": {"id": 9403, "items": "1,40", "products": ""}})");
    }

    static CreatorGetManager& quests() { return CreatorGetManager::ins(); }
    static std::shared_ptr<CreatorGetData> quest() { return quests().record(); }
    static TaskEventManager& counters() { return TaskEventManager::ins(); }
    // The level is written straight into the save, so the quests have to be refreshed by hand. The
    // wait gives the preview time to show.
    void levelUp() {
        DB::User().Level = 2;
        quests().refresh();
        game.wait(1);
    }
    void claimReady() {
        for (const auto& button : player.findAll("CreatorGetPanel/_copyCell/getRewardBtn")) {
            // Passes over tasks whose button cannot be pressed. The reward dialog of one claim
            // must be answered before the next button is tapped.
            if (!button->get<Button>()->isInteractable()) continue;
            player.tap(button);
            player.tap(player.waitFor("RewardPop/okBtn"));
            game.wait(1.5);
        }
    }
};

TEST_F(CreatorGetTest, TheQuestOpensWithItsPreviewPaysOnceAndOpensTheNext) {
    start();
    quests().refresh();
    EXPECT_FALSE(quests().isOpen()) << "below its level";
    levelUp();
    ASSERT_TRUE(quests().isOpen());
    EXPECT_EQ(quest()->id, 1);
    // The id is recorded as soon as the quest opens, not when it is completed.
    EXPECT_TRUE(DB::CreatorGet().FinishIds.Contains(1));
    ASSERT_TRUE(player.sees("CreatorGetPrePanel"));
    player.tap("CreatorGetPrePanel/okBtn");
    game.wait(1);
    EXPECT_TRUE(quest()->isAutoPop);
    quests().refresh();
    game.wait(1);
    EXPECT_FALSE(player.sees("CreatorGetPrePanel")) << "the preview pops once";

    // A task without a reward is claimed the moment it is done, and costs its items.
    put(wheat, 2, 1);
    put(wheat, 2, 2);
    game.frames(2);
    // The keys follow `taskEventIds` "1|2", so index 0 is the merge task and index 1 the hold
    // task.
    const std::string hold = quest()->taskEventKeys.keys().at(1);
    EXPECT_TRUE(quest()->isClaimed(hold));
    // Both wheat were taken as the price of the claim.
    EXPECT_EQ(board().productTagManager()->productsMapHas(wheat), 0);
    EXPECT_TRUE(player.sees("BattleSidePopCreatorGet")) << "a finished task slides in over the board";

    // Reports two merges at once, which is all that the task needs, without merging anything on
    // the board.
    counters().check(TaskEventType::MergeCount, 2, 0, MyItemType::INVALID, BattleType::battle, OrderType::None);
    EXPECT_TRUE(quests().checkRed());
    // With every task done the quest pops by itself.
    const int before = gold();
    player.waitFor("CreatorGetPanel/closeBtn");
    game.frames(2);
    EXPECT_FALSE(player.sees("BattleSidePopCreatorGet")) << "the notice leaves rather than lie over the dialog";
    game.wait(1);
    claimReady();
    // The merge task alone pays here, since the hold task has no reward and was claimed earlier.
    EXPECT_EQ(gold(), before + 10);
    player.tap("CreatorGetPanel/getRewardBtn");
    player.tap(player.waitFor("RewardPop/okBtn"));
    game.wait(1.5);
    // The task's 10 and the quest's final 40.
    EXPECT_EQ(gold(), before + 50);

    // Quest 2 can never end, and quest 3's limit is no pair of numbers: both are passed over for good.
    EXPECT_EQ(quest()->id, 4);
    // Quest 2 was picked and recorded before it was given up, whereas quest 3 was not picked at
    // all, so its id is missing from the list.
    EXPECT_TRUE(DB::CreatorGet().FinishIds.Contains(2));
    EXPECT_FALSE(DB::CreatorGet().FinishIds.Contains(3));
    // The open quest must come back from the save and not be chosen anew.
    game.restart();
    game.wait(1);
    EXPECT_EQ(quest()->id, 4);
}

TEST_F(CreatorGetTest, AHoldTaskClaimedBeforeTheBoardIsLoadedCostsItsItemsFromTheSave) {
    // Gives the hold task a reward, so that it waits to be claimed instead of being claimed the
    // moment it is done.
    TestTables::patch("cf_taskEvent", R"({"2": {"rewardId": 9401}})");
    start();
    levelUp();
    player.tap("CreatorGetPrePanel/okBtn");
    put(wheat, 2, 1);
    put(wheat, 2, 2);
    put(wheat, 3, 1);
    game.frames(2);
    const std::string hold = quest()->taskEventKeys.keys().at(1);
    ASSERT_TRUE(counters().getData(TaskEventName::CreatorGet, hold)->isComplete());
    // Counts from the saved products, because no board can be asked while the game loads. Items
    // count when they lie open on the map.
    const auto held = [] {
        int count = 0;
        for (const auto& item :
             ProductCompressDataManager::GetProductDatas(DB::Products().getDatas(BattleType::battle)))
            count += item->id == wheat && item->pState == ProductPutState::Map && item->state == ProductState::Open;
        return count;
    };

    // The next run is still loading: its board is not there yet.
    game.launch();
    game.wait(0.2);
    // Makes sure that the short wait did not already bring up the board, or the claim below would
    // not test the save.
    ASSERT_FALSE(LayerBattle::battle());
    const int before = held();
    // The task takes two, so at least one wheat must be left to show that the claim takes no more
    // than its price.
    ASSERT_GE(before, 3);
    quests().addOneTaskRewardGot(counters().getData(TaskEventName::CreatorGet, hold));
    EXPECT_EQ(held(), before - 2);
    quests().addOneTaskRewardGot(counters().getData(TaskEventName::CreatorGet, hold));
    EXPECT_EQ(held(), before - 2) << "a claim costs its items once";
    game.finishLoading();
    // The board is built from the reduced save, so the items that were paid must not come back.
    EXPECT_EQ(board().productTagManager()->productsMapHas(wheat), before - 2);
}

TEST_F(CreatorGetTest, ARepairedTaskStaysClaimedAndAQuestThatLostEveryTaskMakesWay) {
    start();
    levelUp();
    ASSERT_EQ(quest()->id, 1);
    const std::string merges = quest()->taskEventKeys.keys().at(0);
    counters().check(TaskEventType::MergeCount, 2, 0, MyItemType::INVALID, BattleType::battle, OrderType::None);
    quests().addOneTaskRewardGot(counters().getData(TaskEventName::CreatorGet, merges));
    // Drops the counters but not the quest's own record. `refresh` makes them again, and the
    // claimed mark has to be restored from that record.
    counters().removeAll(TaskEventName::CreatorGet);
    quests().refresh();
    EXPECT_TRUE(counters().getData(TaskEventName::CreatorGet, merges)->isGotReward);

    // Every task's row is gone now.
    TestTables::replace("cf_taskEvent", "{}");
    counters().removeAll(TaskEventName::CreatorGet);
    quests().refresh();
    // With no task rows left, counters cannot be made again, so the quest gives up its place
    // instead of staying open for good.
    EXPECT_NE(quest()->id, 1);
    EXPECT_FALSE(quests().isOpen()) << "no quest has a task left to count";
}

TEST_F(CreatorGetTest, ALineLimitHoldsTheQuestBack) {
    start();
    DB::Products().getProductCreatorIds(BattleType::battle).set(100, 105);
    DB::User().Level = 2;
    EXPECT_EQ(CreatorGetUtils::getOneOpenConfig()->id, 2);
    DB::Products().getProductCreatorIds(BattleType::battle).set(100, 104);
    EXPECT_EQ(CreatorGetUtils::getOneOpenConfig()->id, 1);
}

TEST_F(CreatorGetTest, AFinalPrizeWhoseGemsTheServerRefusesIsBookedAndPaidOnceAfterAQuit) {
    // Kind 2 is gems, so the final prize becomes 40 gems, which the server has to accept.
    TestTables::patch("cfbt_reward", R"({"9403": {"items": "2,40"}})");
    start();
    levelUp();
    player.tap("CreatorGetPrePanel/okBtn");
    for (const auto& [key, id] : quest()->taskEventKeys) {
        const auto counter = counters().getData(TaskEventName::CreatorGet, key);
        // Fills the counter by hand, so that every task can be claimed without playing it.
        counter->nowCount = counter->needCount;
        quests().addOneTaskRewardGot(counter);
    }
    const int before = gems();
    // Saving to the server now fails with status 500, which is what refuses the gems.
    game.server().traffic.script({.path = "/data", .method = "POST", .reply = ServerReply{500}});
    GUIManager::addPop<CreatorGetPanel>()->show(&quests());
    player.tap(player.waitFor("CreatorGetPanel/getRewardBtn"));
    game.wait(2);
    EXPECT_EQ(gems(), before);
    // The prize is kept as owed while the gems stay unchanged, so quitting at this point does not
    // lose it.
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 1);
    EXPECT_NE(quest()->id, 1) << "the claim is booked, and the next quest open";

    game.restart();
    // The server answers again after the restart, and the wait leaves time for the owed prize to
    // be paid.
    game.server().traffic.heal();
    game.wait(15);
    EXPECT_EQ(gems(), before + 40);
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 0);
    // A second restart shows that the paid debt was removed from the save and is not paid again.
    game.restart();
    game.wait(3);
    EXPECT_EQ(gems(), before + 40);
}

}  // namespace
