/*
 * Plays the whole game through its screens to check which save wins: the device's, the server's or
 * that of a live board. Scenarios set up a difference, cause a sign-in, sign-out, restart or
 * account deletion, and then compare the level, counts and items shown. Two tests repeat their
 * checks after a restart, since a board in memory and the stored data can disagree.
 */
#include <nlohmann/json.hpp>

#include "board/screens/ScreensFixture.h"
#include "config/cf_const.h"
#include "data/login/DataCenterLoginMgr.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/player/Account.h"
#include "data/player/Track.h"
#include "framework/language/GWord.h"
#include "platform/Host.h"
#include "platform/storage/Preferences.h"
#include "server/LocalServer.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/BaseScene.h"

using enum MyItemType;

namespace {

// The save as the whole game uses it, played through the screens.
class SavedGameTest : public ScreensFixture {
protected:
    static constexpr int knife = 20001, lateDish = 1008, marketDish = 2023, sideBoardLevel = 8;
    static constexpr auto inBag = ProductPutState::Bag, onMap = ProductPutState::Map;

    SavedGameTest() {
        // Frames of 1/20 second mean 20 frames for each second waited.
        game.options.frameSeconds = 1.f / 20;
        // The token identifies the account, so two installs that sign in with it reach the same
        // save.
        game.vendors.social.token = "the player";
    }

    void restart() {
        game.restart();
        dismissPops();
    }

    void playMarket() {
        // Opens the side board on top of the running game. The dish placed there gives it content
        // that must vanish or stay with the save.
        GBattle::init(market, BaseScene::canvasTrans());
        dismissPops();
        player.placeProduct(marketDish, 4, 3);
    }

    void openSettings() {
        // The settings are reached from the home screen, so the board is left first. Popups met on
        // the way would cover the button.
        player.tap("backBtn");
        dismissPops();
        player.tap("settingBtn");
    }

    void signIn() {
        openSettings();
        player.tap("loginBtn");
        player.tap("buttons/google");
        game.wait(1);
    }

    // Selecting a side is not yet the decision: okBtn confirms it, and the wait gives the chosen
    // save time to be applied.
    void choose(const std::string& side) {
        player.tap("LoginDataCompare/" + side);
        player.tap("LoginDataCompare/okBtn");
        game.wait(1);
    }

    void backToBoard() {
        dismissPops();
        player.tap("playBtn");
        dismissPops();
    }

    Json serverSave() { return game.server().store.save(DB::Account().Userid); }

    // Compares orders by the products they ask for. As a set, the result does not depend on the
    // order of the strip.
    static std::set<std::vector<int>> orderedDishes() {
        std::set<std::vector<int>> dishes;
        for (const auto& order : DB::Order().getOrdersAll(BattleType::battle)) dishes.insert(order->products);
        return dishes;
    }
};

TEST_F(SavedGameTest, ASecondInstallTakesOverTheFirstOnesGame) {
    // The first install leaves level 8, 777 Gold, one dish and one knife on the server.
    start(sideBoardLevel);
    player.setItem(Gold, 777);
    player.placeProduct(lateDish, 4, 3);
    stow(knife, 1);
    signIn();
    ASSERT_TRUE(player.sees("hasLogin"));
    const auto orders = orderedDishes();

    game.changeDevice("second");
    // The second install differs in level, in knives and in a played side board, so anything of it
    // that survives the choice is noticed.
    start(sideBoardLevel + 1);
    stow(knife, 2);
    playMarket();
    signIn();
    choose("remoteUser");
    EXPECT_TRUE(player.sees("hasLogin"));
    backToBoard();

    // The first pass sees the running game, the second what was stored. Both must show one knife,
    // not 2 or 3, and a side board without items or orders.
    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted);
        if (isRestarted) restart();
        EXPECT_EQ(DB::User().Level, sideBoardLevel);
        EXPECT_EQ(player.textOf("TopBar/Gold/count"), "777");
        EXPECT_EQ(std::pair(count(lateDish, onMap), count(knife, inBag)), std::pair(1, 1));
        EXPECT_EQ(orderedDishes(), orders);
        EXPECT_TRUE(DB::Products().isEmpty(market));
        EXPECT_FALSE(DB::Order().Orders.contains(market));
    }
}

TEST_F(SavedGameTest, AGuestWhoPlayedOnSignedOutIsAskedAtTheNextStart) {
    start(2);
    openSettings();
    // The Gold set after this stays on the device, while the server keeps 300. This difference is
    // what the next start asks about.
    DataCenterLoginMgr::I().SignOut(false);
    player.setItem(Gold, 777);
    game.quit();
    // The fixture's restart() would go on to dismiss popups, but here the comparison has to stay
    // open until it is answered.
    game.launch();
    player.waitFor("LoginDataCompare", 20);
    game.wait(5);
    choose("remoteUser");
    EXPECT_TRUE(DB::Account().IsLogin());
    EXPECT_EQ(player.textOf("TopBar/Gold/count"), "300");
    // Nothing may be left covering the screen after the choice.
    EXPECT_TRUE(player.canTap(player.at("backBtn")));
}

TEST_F(SavedGameTest, AGuideThatWasAboutToShowDoesNotCoverTheComparison) {
    game.start();
    game.wait(1);
    // Changing the server's copy directly makes the two saves differ without any play on the
    // device.
    game.server().store.change(DB::Account().Userid, {{"User.items.Gold", 777}});
    DataCenterLoginMgr::I().SignOut(false);
    game.restart();
    game.wait(3);
    choose("remoteUser");
    EXPECT_EQ(owned(Gold), 777);
    // Whether a guide runs is left open. If one does, its panel must show, and if not, there must
    // be no panel.
    EXPECT_EQ(TeacherManager::ins().isGuiding, player.sees("TeacherPanel"));
}

TEST_F(SavedGameTest, NoLiveBoardWritesADeletedAccountBack) {
    start(sideBoardLevel);
    player.placeProduct(lateDish, 4, 3);
    stow(knife, 1);
    // Main and the side board both hold items in memory when the account is cleared. If either
    // flushed them afterwards, the old items would be back.
    playMarket();
    openSettings();
    player.tap("_btnClearAccount");
    player.tap("PopOk/okBtn");
    backToBoard();

    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted);
        if (isRestarted) restart();
        EXPECT_TRUE(board().isMain());
        EXPECT_EQ(DB::User().Level, 1);
        EXPECT_EQ(std::pair(count(lateDish, onMap), count(knife, inBag)), std::pair(0, 0));
        EXPECT_EQ(DB::Battle().BagSlot, cf_const::values().bagSlotStart);
        EXPECT_FALSE(Host::preferences().has("Products.compressDatas.battleCopy1"));
        EXPECT_FALSE(Host::preferences().has("Order.orders.battleCopy1"));
        // The count starts again with the cleared account, so it is 1 now and 2 after the restart.
        EXPECT_EQ(DB::Track().OpenAppCount, isRestarted ? 2 : 1);
    }
    EXPECT_TRUE(DB::Account().IsLogin());
}

TEST_F(SavedGameTest, AQuitOnASideBoardKeepsEachSharedItemOnce) {
    start(sideBoardLevel);
    stow(knife, 2);
    playMarket();
    player.tap("bagBtn");
    // One of the two knives moves from the shared bag to the side board's map. After the restart
    // Main must find one in the bag, not the two it stored earlier.
    player.tap("Bag/firstRow/item0/take");
    restart();
    EXPECT_EQ(count(knife, inBag), 1);
    playMarket();
    EXPECT_EQ(std::pair(count(knife, inBag), count(knife, onMap)), std::pair(1, 1));
}

TEST_F(SavedGameTest, TheStartSettlesCountsWithTheServerAndAnOutageRefusesGems) {
    start(2);
    // The two counts are settled differently: Gems come from the server, while the device's Gold
    // stays and replaces the server's 1.
    game.server().store.change(DB::Account().Userid, {{"User.items.Gems", 60}, {"User.items.Gold", 1}});
    restart();
    EXPECT_EQ(player.textOf("TopBar/Gems/count"), "60");
    EXPECT_EQ(player.textOf("TopBar/Gold/count"), "300");
    EXPECT_EQ(serverSave()["User"]["items"]["Gold"], 300);

    game.server().stop();
    // The Gold alone needs no server, but it shares a change with Gems, so both are refused.
    DB::User().changeItems({{Gems, 10}, {Gold, 5}});
    EXPECT_TRUE(game.waitUntil([&] { return player.reads(GWord::NoNet()); }));
    EXPECT_EQ(std::pair(owned(Gems), owned(Gold)), std::pair(60, 300));
}

}  // namespace
