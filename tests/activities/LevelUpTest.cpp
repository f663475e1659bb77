#include "activities/TriggerPopMgr.h"
#include "board/items/Product.h"
#include "data/records/ProductData.h"
#include "platform/ui/Button.h"
#include "rooms/RoomFixture.h"
#include "shell/dialogs/PopOk.h"
#include "shell/ui/GUIManager.h"

using enum MyItemType;

namespace {

class LevelUp : public RoomFixture {
protected:
    LevelUp() {
        TestTables::patch("cfbt_levelExp", R"({"1": {"exp": 2, "rewardID": 101}, "2": {"exp": 5, "rewardID": 102}})");
        TestTables::patch("cfbt_reward",
                          R"({"101": {"items": "1,30", "products": ""}, "102": {"items": "1,400", "products": ""}})");
    }

    static int level() { return DB::User().Level; }

    // Builds the room's last step and watches its replay, during which no level-up shows.
    void finishTheRoomAndWatch(int gold) {
        startWithGold(gold);
        finishSteps(3);
        goHome();
        payFirstStep();
        confirm();
        player.waitFor("AncientPanel/closeBtn");
        game.wait(1);
        EXPECT_FALSE(player.sees("PlayerLevelUp"));
    }
};

TEST_F(LevelUp, TheDialogPopsByItselfPaysAndOpensBoxes) {
    startWithGold(0);
    const Ref<Product> box = player.placeProduct(1001, 0, 0, ProductState::Box);
    box->data()->unlockLv = 2;
    player.setItem(Star, 1);
    game.wait(1);
    EXPECT_FALSE(player.sees("PlayerLevelUp"));

    player.setItem(Star, 3);
    player.tap("PlayerLevelUp/levelUpBtn");
    game.wait(2);
    EXPECT_EQ(player.textOf("TopBar/starBtn"), "2");
    EXPECT_EQ(owned(Star), 1);
    EXPECT_EQ(owned(Gold), 30);
    EXPECT_NE(box->data()->state, ProductState::Box);
    EXPECT_FALSE(player.sees("PlayerLevelUp"));
}

TEST_F(LevelUp, EachLevelHasADialogOfItsOwn) {
    startWithGold(0);
    player.setItem(Star, 7);
    game.wait(1);
    const Ref<Button> button = player.at("PlayerLevelUp/levelUpBtn")->get<Button>();
    button->raiseClick();
    button->raiseClick();
    EXPECT_EQ(level(), 2);

    game.wait(2);
    player.tap("PlayerLevelUp/levelUpBtn");
    game.wait(2);
    EXPECT_EQ(level(), 3);
    EXPECT_EQ(owned(Gold), 430);
    EXPECT_FALSE(player.sees("PlayerLevelUp"));
}

TEST_F(LevelUp, ItWaitsForTheReplayOfTheLastRoom) {
    TestTables::replace("cf_ancients",
                        R"([{"id": 1, "name": "RoomName1", "startStep": 1, "maxGroup": 3, "maxStep": 4}])");
    finishTheRoomAndWatch(100);
    player.waitFor("PlayerLevelUp");
}

// The player could still build in the next room, and the level-up's automatic pops would push its news aside.
TEST_F(LevelUp, ItWaitsForTheReplayAndTheNewsOfTheNextRoom) {
    finishTheRoomAndWatch(1000);
    player.tap("NewArea/_UnlockBtn");
    player.tap("PlayerLevelUp/levelUpBtn");
    game.wait(2);
    EXPECT_EQ(level(), 2);
}

using AutomaticPops = RoomFixture;

TEST_F(AutomaticPops, ThreeAreKeptButNoneForAPlayerWhoCameHomeToBuild) {
    const auto leftOfFive = [&] {
        for (int i = 0; i < 5; ++i) GUIManager::addAutoPop<PopOk>()->show("OK");
        TriggerPopMgr::ins().refresh();
        game.wait(0.5);
        const int left = static_cast<int>(GUIManager::popLayers().size()) + GUIManager::getAutoPopLayer();
        GUIManager::removeMoreAutoPopLayer(0);
        return left;
    };
    startWithGold(100);
    EXPECT_EQ(leftOfFive(), 3);
    goHome();
    EXPECT_EQ(leftOfFive(), 0);
    player.setItem(Gold, 99);
    EXPECT_EQ(leftOfFive(), 3);
}

TEST_F(AutomaticPops, TheRatePromptComesAtItsTwoLevels) {
    TestTables::setConstants(R"({"firstRateOpenLevel": 3, "secondRateOpenLevel": 4})");
    startWithGold(0);
    const std::tuple<int, int, bool> cases[] = {
        {2, 0, false}, {3, 0, true}, {3, 1, false}, {4, 1, true}, {4, 2, false}};
    for (const auto& [level, answers, isAsked] : cases) {
        DB::User().RateCount = answers;
        player.setLevel(level);
        game.wait(0.5);
        EXPECT_EQ(GUIManager::findRemovePop("RatePop") || GUIManager::findRemoveAutoPop("RatePop"), isAsked)
            << level << " " << answers;
    }
}

}  // namespace
