/*
 * Checks the rules by which a room's steps open, finish, get repaired and are paid, largely on the
 * stored data and without the building screens. Tests bring a room into a state with finishSteps,
 * or damage it by hand, then call the rule and compare the record. The last tests look at how the
 * lists present that state.
 */
#include "platform/ui/Image.h"
#include "rooms/AncientUtils.h"
#include "rooms/DecorateManager.h"
#include "rooms/RoomFixture.h"
#include "rooms/screens/AreasItem.h"
#include "server/LocalServer.h"

using testing::ElementsAre;

namespace {

class RoomRules : public RoomFixture {
protected:
    // Keeps the order of the list, so that the tests check the order as well.
    static std::vector<int> openSteps(int roomId = 1) {
        std::vector<int> steps;
        for (const auto& open : room(roomId)->openSteps) steps.push_back(open->Step());
        return steps;
    }
};

TEST_F(RoomRules, AGroupThatTwoStepsOpenIsListedOnce) {
    startWithGold(0);
    // Steps 2 and 3 both lead to group 3, so step 4 is opened twice but may be listed once. Three
    // of four steps make 75%.
    finishSteps(3);
    EXPECT_THAT(openSteps(), ElementsAre(4));
    EXPECT_EQ(std::ranges::count(room()->animSteps, 4), 1);
    EXPECT_EQ(AncientUtils::getFinishPercent(BattleType::battle, *room()), 75);
}

TEST_F(RoomRules, TheRepairReopensALostGroup) {
    startWithGold(0);
    finishSteps(2);
    // With steps 1 and 2 done, step 2 has opened step 4, and step 3 of the same group is still to
    // do. The repair must find both.
    room()->openSteps.clear();
    room()->checkDataComplete();
    EXPECT_THAT(openSteps(), ElementsAre(4, 3));
    EXPECT_FALSE(room()->finish);
}

TEST_F(RoomRules, TheRepairFinishesARoomThatWasLeftBehindWithoutPayingForIt) {
    startWithGold(0);
    // Makes room 2 the current one while room 1 has no step done. The repair then counts all four
    // steps as finished, but the gems stay at 100 even after a restart.
    DB::Ancient().SaveCurAncientId.Set(BattleType::battle, 2);
    room()->checkDataComplete();
    game.restart();
    EXPECT_TRUE(room()->finish);
    EXPECT_THAT(room()->finishSteps, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(owned(MyItemType::Gems), 100);
}

TEST_F(RoomRules, ARoomThatTheRepairFinishesIsPaidAndMovesOn) {
    startWithGold(0);
    finishSteps(4);
    // All steps are done but the room is not marked as finished. Here the task button must lead to
    // the repair, the 7 gems and room 2.
    room()->finish = false;
    goHome();
    player.tap("LayerHome/taskBtn");
    game.wait(2);
    EXPECT_EQ(owned(MyItemType::Gems), 107);
    EXPECT_EQ(player.textOf("AncientPanel/nameTxt"), "Bakery Kitchen");
}

// The room's rule pays its reward, once; the flights that its news brings only show it, and only once it is paid.
TEST_F(RoomRules, AFinishedRoomsRewardFliesOnceItIsPaid) {
    startWithGold(0);
    finishSteps(4);
    DecorateManager::Instance().GrantFinishRoomReward(*room());
    player.waitFor("RewardFly");
    EXPECT_EQ(owned(MyItemType::Gems), 107);
    game.wait(3);
    DecorateManager::Instance().GrantFinishRoomReward(*room());
    game.wait(1);
    EXPECT_EQ(owned(MyItemType::Gems), 107);

    // Forgets that room 1 was paid, so that the next call tries again. With the server stopped
    // nothing may be paid or shown.
    DB::Ancient().GotRewards.Remove(1);
    game.server().stop();
    DecorateManager::Instance().GrantFinishRoomReward(*room());
    game.wait(1);
    EXPECT_FALSE(player.sees("RewardFly"));
    EXPECT_EQ(owned(MyItemType::Gems), 107);
}

TEST_F(RoomRules, ADecorationWaitsForItsRoom) {
    TestTables::replace("cf_ancient_decorate", R"({
        "10102": {"decorateID": 10102, "unlockType": 2}, "10103": {"decorateID": 10103, "unlockType": 2, "isExitWish": 1},
        "20102": {"decorateID": 20102, "unlockType": 2}, "20103": {"decorateID": 20103, "unlockType": 2}})");
    startWithGold(0);
    DecorateManager& decorations = DecorateManager::Instance();
    // Room 2 has no record yet, so both decorations are kept until it gets one: 20102 is another
    // option of step 1, and 20501 belongs to a step 5 that the table lacks.
    decorations.UnlockSpecialDecorate(20102);
    decorations.UnlockSpecialDecorate(20501);
    EXPECT_TRUE(decorations.IsExistDecorate(20102));
    // Room 2 is not there yet, and 10103 is left out because of its isExitWish.
    EXPECT_THAT(decorations.GetLockDecorateIDList(BattleType::battle), ElementsAre(10102));

    DB::Ancient().addNewData(BattleType::battle, 2);
    EXPECT_EQ(DB::Ancient().LockAncientDecorateList.Count(), 0);
    // The waiting 20501 has added step 5. Of room 2 only 20103 is still locked, as 20102 is now
    // owned.
    EXPECT_THAT(openSteps(2), ElementsAre(1, 5));
    EXPECT_THAT(decorations.GetLockDecorateIDList(BattleType::battle), ElementsAre(10102, 20103));
}

TEST_F(RoomRules, AffordableStepsAreListedFirst) {
    // Step 2 now costs 500, so with 100 gold step 3 must move ahead of it.
    TestTables::patch("cf_ancient_step",
                      R"([{"ancientId": 1, "step": 2, "name": "RoomStep1_2", "group": 2, "costGold": 500}])");
    startWithGold(100);
    finishSteps(1);
    goHome();
    player.tap("LayerHome/taskBtn");
    EXPECT_EQ(player.textOf("AreasTaskPanel/nametxt[0]"), "Lay a new floor");
}

TEST_F(RoomRules, TheListOpensOnTheCurrentRoomAndAnEmptyTabHasNoRows) {
    startWithGold(0);
    finishSteps(4);
    goHome();
    player.tap("LayerHome/areasBtn");
    game.wait(1);
    const auto pictureOf = [&](const std::string& name) {
        return player.at("AreasPanel/=" + name)
            ->getInParents<AreasItem>()
            ->node()
            ->findBelow("_AreasImage")
            ->get<Image>();
    };
    // Room 1 is finished, so room 2 is current and in colour, while room 3 is still locked and
    // grey.
    EXPECT_EQ(pictureOf("Bakery Kitchen")->gray(), Gray::None);
    EXPECT_EQ(pictureOf("Garden Terrace")->gray(), Gray::Full);

    player.tap("AreasPanel/festivalTg");
    EXPECT_FALSE(player.sees("AreasItem"));
    EXPECT_TRUE(player.sees("emptyNote"));
}

TEST_F(RoomRules, TheRoomOfAnOpenTimeBoardCountsDownAndBecomesTheHomeRoom) {
    TestTables::patch("cfbt_battleArea", R"({"11": {"unlockCondition": "1,1", "openTime": "2024.4.30-2024.5.1"}})");
    startWithGold(0);
    goHome();
    player.tap("LayerHome/areasBtn");
    player.tap("AreasPanel/specialTg");
    const std::string timeLeft = player.textOf("AreasItem/timeObj");
    game.wait(2);
    // Compares the two times as text, which works as long as their digits keep their places.
    EXPECT_LT(player.textOf("AreasItem/timeObj"), timeLeft);

    player.tap("AreasItem/buildBtn");
    game.wait(1);
    EXPECT_EQ(player.textOf("AncientPanel/nameTxt"), "Ice Cream Parlour");
}

}  // namespace
