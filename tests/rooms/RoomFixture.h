/*
 * Gives the room tests a small, fixed set of rooms and the moves they share. The constructor
 * replaces the game's tables, a test may then change them further, and startWithGold begins the
 * game on them. From there finishSteps changes the stored room directly, while goHome,
 * payFirstStep, choose and confirm go through the screens in that order.
 */
#pragma once

#include "data/DB.h"
#include "data/player/Ancient.h"
#include "data/player/User.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

// Room 1 has four steps of 100 gold and 2 stars, in the groups 1 | 2 3 | 4, and the extra step 11. It pays 7 gems.
// No level is ever reached, so that no dialog interrupts.
class RoomFixture : public PlayTest {
protected:
    RoomFixture() {
        TestTables::replace("cf_ancients", R"([
            {"id": 1, "name": "RoomName1", "desc": "RoomDesc1", "finishRewardId": 9001, "startStep": 1, "maxGroup": 3, "maxStep": 4},
            {"id": 2, "name": "RoomName2", "desc": "RoomDesc2", "startStep": 1, "maxGroup": 1, "maxStep": 1},
            {"id": 3, "name": "RoomName3", "desc": "RoomDesc3", "startStep": 1, "maxGroup": 1, "maxStep": 1},
            {"id": 111, "type": 1, "battleType": 11, "name": "RoomName111", "desc": "RoomDesc111", "startStep": 1, "maxGroup": 1, "maxStep": 1}])");
        // A finished step opens the group in its nextGroup, and -1 opens none. Nothing leads to
        // group 99, so step 11 stays out of the regular course. The 900 gold of the other rooms
        // are more than the tests ever hand out.
        TestTables::replace("cf_ancient_step", R"([
            {"ancientId": 1, "step": 1, "name": "RoomStep1_1", "group": 1, "nextGroup": 2, "exp": 2, "costGold": 100, "selectDecorateList": "10101|10102|10103"},
            {"ancientId": 1, "step": 2, "name": "RoomStep1_2", "group": 2, "nextGroup": 3, "exp": 2, "costGold": 100, "selectDecorateList": "10201|10202"},
            {"ancientId": 1, "step": 3, "name": "RoomStep1_3", "group": 2, "nextGroup": 3, "exp": 2, "costGold": 100, "selectDecorateList": "10301|10302"},
            {"ancientId": 1, "step": 4, "name": "RoomStep1_4", "group": 3, "nextGroup": -1, "exp": 2, "costGold": 100, "selectDecorateList": "10401|10402"},
            {"ancientId": 1, "step": 11, "name": "RoomStep1_11", "group": 99, "nextGroup": -1, "exp": 5, "costGold": 10, "selectDecorateList": "11101|11102"},
            {"ancientId": 2, "step": 1, "name": "RoomStep2_1", "group": 1, "nextGroup": -1, "exp": 2, "costGold": 900, "selectDecorateList": "20101"},
            {"ancientId": 3, "step": 1, "name": "RoomStep3_1", "group": 1, "nextGroup": -1, "exp": 2, "costGold": 900, "selectDecorateList": "30101"},
            {"ancientId": 111, "battleType": 11, "step": 1, "name": "RoomStep111_1", "group": 1, "nextGroup": -1, "costGold": 900}])");
        // With an empty table no decoration has a condition until a test adds one.
        TestTables::replace("cf_ancient_decorate", "{}");
        TestTables::patch("cfbt_reward", R"({"9001": {"id": 9001, "items": "2,7", "products": ""}})");
        // All the stars of room 1 come to 4 * 2 + 5 = 13, far below 1000.
        TestTables::patch("cfbt_levelExp", R"({"1": {"exp": 1000}})");
    }

    // Gives the stored record itself, so that a change made through one call is seen by the next.
    static std::shared_ptr<AncientData> room(int id = 1) { return DB::Ancient().getOneData(BattleType::battle, id); }

    void startWithGold(int gold) {
        // The items are set after the start, and the 100 gems are what the 107 in the tests builds
        // on.
        player.startSeasoned();
        player.setItem(MyItemType::Gold, gold);
        player.setItem(MyItemType::Gems, 100);
    }

    // Behind the scenes: nothing is paid or granted.
    static void finishSteps(int steps) {
        // Needs at least as many open steps as it is to finish, since front() of an empty list is
        // undefined. In room 1, finishSteps(3) does steps 1, 2 and 3 and leaves 4. The decoration
        // is set first, because finishing takes the step off the list and front() is then another
        // one.
        for (int i = 0; i < steps; ++i) {
            room()->openSteps.front()->SetSelectDecorateIndex(0);
            room()->finishOneStep(room()->openSteps.front());
        }
        room()->beforeFinishStep = -1;
        DB::Ancient().saveData(room());
    }

    // Needs a screen with a back button, such as the one that startWithGold or a restart leads to.
    void goHome() {
        player.tap("backBtn");
        player.waitFor("LayerHome/taskBtn");
    }

    void payFirstStep(std::string_view taskButton = "LayerHome/taskBtn") {
        player.tap(taskButton);
        // Waits for a price, so that the rows are filled before the first one is pressed.
        player.waitFor("AreasTaskPanel/buildBtn/_price");
        player.tap("AreasTaskPanel/buildBtn[0]");
    }

    void choose(int index) { player.tap(fmt::format("SelectDecoratePanel/option[{}]", index)); }
    void confirm() { player.tap("SelectDecoratePanel/_confirmButton"); }
};
