#include "activities/TriggerPopMgr.h"
#include "activities/levelup/PlayerLevel.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductTagManager.h"
#include "data/modules/board/Battle.h"
#include "data/player/Store.h"
#include "data/records/ProductData.h"
#include "platform/ui/Button.h"
#include "rooms/RoomFixture.h"
#include "server/LocalServer.h"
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

// Level 1 pays gold, gems and two items on the desk. Gems wait for the server; the rest need not.
class LevelRewards : public LevelUp {
protected:
    static constexpr int item = 1001;

    LevelRewards() { TestTables::patch("cfbt_reward", R"({"101": {"items": "1,30|2,5", "products": "1001,2"}})"); }

    void startWithABox() {
        startWithGold(0);
        game.wait(3);
        box = player.placeProduct(1002, 0, 0, ProductState::Box);
        box->data()->unlockLv = 2;
        player.setItem(Star, 2);
        itemsBefore = items();
    }

    void levelUp() {
        player.tap("PlayerLevelUp/levelUpBtn");
        game.wait(2);
        EXPECT_EQ(level(), 2);
        EXPECT_FALSE(player.sees("PlayerLevelUp"));
    }

    // On the board or still on the desk, more than at the start.
    int itemsGained() const { return items() - itemsBefore; }
    static int items() {
        const Ref<GBattle> board = GBattle::ActiveBattle();
        const auto& desk = board->desk().products();
        return board->productTagManager()->productsMapHas(item) +
               static_cast<int>(std::ranges::count_if(desk, [](const auto& waiting) { return waiting->id() == item; }));
    }

    void expectPaidOnce() {
        EXPECT_EQ(std::tuple(owned(Gold), owned(Gems), itemsGained()), std::tuple(30, 105, 2));
        EXPECT_EQ(DB::Store().OwedRewards.Count(), 0);
        EXPECT_EQ(DB::Battle().getLevelRewardRecord(1), "1001,2");
    }

    void expectRefusedGemsPaidOnce(bool restarts) {
        startWithABox();
        refuseSaves();
        levelUp();
        EXPECT_NE(box->data()->state, ProductState::Box);
        EXPECT_EQ(std::tuple(owned(Gold), owned(Gems), itemsGained()), std::tuple(30, 100, 2));
        EXPECT_EQ(DB::Store().OwedRewards.Count(), 1);
        if (restarts) {
            game.restart();
            game.wait(3);
            EXPECT_EQ(std::tuple(level(), owned(Gems), itemsGained()), std::tuple(2, 100, 2))
                << "the record kept the start from handing out the items again as missed";
        }

        game.server().traffic.heal();
        player.closePops();
        game.wait(15);
        expectPaidOnce();
        game.restart();
        game.wait(3);
        expectPaidOnce();
    }

    void refuseSaves() { game.server().traffic.script({.path = "/data", .method = "POST", .reply = ServerReply{500}}); }

    Ref<Product> box;
    int itemsBefore = 0;
};

// The record of the level is written before the boxes open, which re-issue the items of a level that has none.
TEST_F(LevelRewards, ALevelPaysOnceAndNoStartPaysItAgain) {
    startWithABox();
    levelUp();
    EXPECT_NE(box->data()->state, ProductState::Box);
    expectPaidOnce();

    game.restart();
    game.wait(3);
    expectPaidOnce();
}

// All of it is handed over in the frame of the level-up, whose record then says it was paid.
TEST_F(LevelRewards, AKillJustAfterTheLevelUpLosesNothingOfIt) {
    startWithABox();
    player.tap("PlayerLevelUp/levelUpBtn");
    game.crash();
    game.wait(3);
    EXPECT_EQ(level(), 2);
    expectPaidOnce();
}

// The server answers after the dialog has gone: the boxes and the rest of the reward did not wait for it, and the
// gems stay owed until then, across a restart too, and are paid once.
TEST_F(LevelRewards, BoxesOpenAtOnceAndGemsThatTheServerRefusedComeOnceWithItsLaterAnswer) {
    expectRefusedGemsPaidOnce(false);
}

TEST_F(LevelRewards, GemsThatTheServerRefusedComeOnceAfterARestart) {
    expectRefusedGemsPaidOnce(true);
}

// Whatever became of the dialog that asked, the level pays, and the board opens what the level unlocks.
TEST_F(LevelRewards, TheLevelNeedsNoDialogToPayAndOpenTheBoxes) {
    startWithABox();
    player.closePops();
    EXPECT_TRUE(PlayerLevel::levelUp());
    game.wait(2);
    EXPECT_NE(box->data()->state, ProductState::Box);
    expectPaidOnce();
    EXPECT_FALSE(PlayerLevel::levelUp()) << "without the stars";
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
