/*
 * Plays the top bar as a player sees it: rewards flying to its counters, its lift above other
 * layers, and the buttons that lead to the store and to energy. A flight starts in
 * TopBar::flyTo(), which raises the bar, moves icons under its content node and calls back on the
 * first landing. The amounts themselves are granted apart from the flight, by OwedRewards, so the
 * tests compare the saved amount, the counter's text and the icons at chosen moments. Times are
 * game time, so the waits decide which phase of a flight is seen.
 */
#include "shell/topbar/TopBar.h"

#include "assets/ResourceLoader.h"
#include "data/DB.h"
#include "data/modules/offers/Gift.h"
#include "data/player/Account.h"
#include "data/player/Store.h"
#include "data/player/User.h"
#include "economy/energy/screens/StoreEnergy.h"
#include "economy/rewards/OwedRewards.h"
#include "framework/time/GTimeServer.h"
#include "platform/ui/Image.h"
#include "server/LocalServer.h"
#include "shell/dialogs/PopOk.h"
#include "shell/ui/GUIManager.h"
#include "support/PlayTest.h"
#include "support/TestTables.h"

namespace {

class TopBarTest : public PlayTest {
protected:
    void SetUp() override {
        // The constants are in place before the game starts. Level 3 and two energy taps a day are
        // the limits that the later tests step across.
        TestTables::setConstants(R"({"storeOpenLevel": 3, "clickEnergyPopGiftCountDay": 2})");
        player.startSeasoned();
    }

    static Ref<Node> makeIcon(bool hasPicture = true) {
        const Ref<Node> icon = Node::create("icon", BaseScene::canvasTrans());
        if (hasPicture) icon->add<Image>()->setSprite(ResourceLoader::GetMyItemIcon("Gold"));
        return icon;
    }
    Ref<Node> content() const { return player.at("TopBar/content"); }
    // A sorting order of its own is what lifts the bar; without one it is drawn in its usual
    // place.
    bool isRaised() const { return content()->sortingOrder().has_value(); }
    // The caller's icon is made on the canvas but moves under the bar's content for the flight, so
    // it is counted there with its copies.
    int iconsInFlight() const {
        return static_cast<int>(std::ranges::count_if(content()->children(), [](const Ref<Node>& child) {
            return child->name() == "icon" || child->name() == "flyCopy";
        }));
    }
};

// The rule grants silently and the bar shows: the gold is the player's at once, and the counter moves as it lands.
TEST_F(TopBarTest, GrantedGoldIsSavedAtOnceAndCountedWhenTheFirstIconLands) {
    player.setItem(MyItemType::Gold, 0);
    game.wait(2);
    const Ref<Node> icon = makeIcon();
    int arrivals = 0;
    // This callback shows the flight and grants nothing. The grant runs it before returning, so
    // the bar is already up when the next lines look.
    const Callback<> show{[&] { TopBar::flyTo(MyItemType::Gold, 100, "test", icon, [&] { ++arrivals; }); }};
    OwedRewards::ins().grant({RewardData().setMyItem(MyItemType::Gold, 100)}, "test", false, show);
    EXPECT_EQ(DB::User().getItem(MyItemType::Gold), 100);
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 0);
    EXPECT_TRUE(isRaised());
    EXPECT_EQ(iconsInFlight(), 5);

    // The first icon lands between 0.9 and 1.2 seconds: the counter must still read 0 at the first
    // moment and have moved by the second.
    game.wait(0.9);
    EXPECT_EQ(player.textOf("TopBar/Gold/count"), "0");
    game.wait(0.3);
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(distance(icon->canvasPosition(), player.pointOf("GoldIcon")), 1);
    EXPECT_NE(player.textOf("TopBar/Gold/count"), "0");
    // The other four icons are still on their way, and they hold the bar up after the first has
    // landed.
    EXPECT_TRUE(isRaised());

    game.wait(0.6);
    EXPECT_FALSE(isRaised());
    // The copies are gone, while the caller's own icon stays, since this callback does not destroy
    // it. The callback came once for the flight, not once per icon.
    EXPECT_EQ(iconsInFlight(), 1);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(TopBarTest, TheIconsGrowWithTheCountAndKindsWithoutACounterSendOne) {
    // A count of 0 still sends three icons, as 79 does, and 80 is the first shown here to send
    // four. Slot has no counter, so 999 of it sends a single icon and leaves the bar unraised.
    const std::tuple<MyItemType, int, int> cases[] = {{MyItemType::Gold, 1, 1},   {MyItemType::Gold, 0, 3},
                                                      {MyItemType::Gold, 79, 3},  {MyItemType::Star, 80, 4},
                                                      {MyItemType::Gems, 999, 8}, {MyItemType::Slot, 999, 1}};
    for (const auto& [kind, count, icons] : cases) {
        const Ref<Node> icon = makeIcon();
        // Destroying the icon on arrival keeps it out of the next case's count.
        TopBar::flyTo(kind, count, "test", icon, [icon] { icon->destroy(); });
        EXPECT_EQ(iconsInFlight(), icons) << count;
        EXPECT_EQ(isRaised(), kind != MyItemType::Slot);
        game.wait(2.1);
    }
}

TEST_F(TopBarTest, AFlightEndsThoughItsIconHasNoPictureOrIsDestroyed) {
    int arrivals = 0;
    for (const bool hasPicture : {false, true}) {
        const Ref<Node> icon = makeIcon(hasPicture);
        TopBar::flyTo(MyItemType::Gold, 100, "test", icon, [&] { ++arrivals; });
        // Both rounds lose the icon just after takeoff, and the first has no picture either. The
        // callback must still come, or a caller waiting for it would hang, and the bar must come
        // down.
        icon->destroy();
        game.wait(2);
        EXPECT_FALSE(isRaised());
    }
    EXPECT_EQ(arrivals, 2);
}

TEST_F(TopBarTest, GemsThatTheServerDoesNotConfirmNeitherCountNorFlyAndStayOwed) {
    // The login has to be through before the server stops, so that what fails is the confirmation
    // of the gems and not the login.
    ASSERT_TRUE(game.waitUntil([] { return DB::Account().IsLogin(); }));
    const int gems = DB::User().getItem(MyItemType::Gems);
    game.server().stop();
    const Ref<Node> icon = makeIcon();
    int owed = 0;
    // An arrival here is a failure in itself: unlike gold, gems must not fly before the server has
    // confirmed them.
    const Callback<> show{[icon] { TopBar::flyTo(MyItemType::Gems, 10, "test", icon, [] { ADD_FAILURE(); }); }};
    OwedRewards::ins().grant({RewardData().setMyItem(MyItemType::Gems, 10)}, "test", false, show, [&] { ++owed; });
    EXPECT_TRUE(player.sees("WaitingPop"));
    player.waitFor("StoryTip");
    game.wait(2);
    EXPECT_EQ(DB::User().getItem(MyItemType::Gems), gems);
    EXPECT_EQ(owed, 1);
    // The reward stays on the owed list, where the gold of the first test had left nothing.
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 1);
    EXPECT_EQ(iconsInFlight(), 0);
    EXPECT_TRUE(GUIManager::popIsEmpty());
}

TEST_F(TopBarTest, OtherHoldersKeepItRaisedOnlyWhileAPopIsOpen) {
    // Three holders take the bar and the third handle is never given back, so the end of the test
    // depends on the pop and not on the last release.
    const int handles[] = {TopBar::setTopLayer(), TopBar::setTopLayer(), TopBar::setTopLayer()};
    const Ref<PopOk> pop = GUIManager::addPop<PopOk>();
    TopBar::removeTopLayer(handles[0]);
    game.frames(2);
    EXPECT_TRUE(isRaised());

    pop->close();
    // With the pop closed, this release brings the bar down although handles[2] is still held.
    TopBar::removeTopLayer(handles[1], true);
    game.frames(4);
    EXPECT_FALSE(isRaised());
}

TEST_F(TopBarTest, TheStoreOpensWithTheLevelAndEnergyIsOfferedOnlyWhenShort) {
    player.setItem(MyItemType::Energy, 10);
    for (const char* button : {"storeBtn", "goldAdd", "energyAdd", "settingBtn"})
        EXPECT_FALSE(player.sees(button)) << button;

    player.setLevel(3);
    for (const char* button : {"storeBtn/red", "goldAdd", "energyAdd"}) EXPECT_TRUE(player.sees(button)) << button;
    // The energy plus is for those who are short: it goes at 500, and also under infinite energy
    // with just 10 in hand.
    player.setItem(MyItemType::Energy, 500);
    EXPECT_FALSE(player.sees("energyAdd"));
    player.setItem(MyItemType::Energy, 10);
    game.waitUntil(GTimeServer::IsServerTime);
    DB::User().changeItem(MyItemType::EnergyInfinite, 30);
    EXPECT_FALSE(player.sees("energyAdd"));

    player.tap("storeBtn");
    EXPECT_FALSE(player.sees("goldAdd"));
    player.tap("Store/closeBtn");
    // The plus returns some time after the store is closed, so it is waited for.
    player.waitFor("goldAdd");
}

TEST_F(TopBarTest, ACounterAnswersATapAsItsPlusDoesOrSaysWhyItCannot) {
    player.tap("TopBar/goldTap");
    EXPECT_TRUE(player.reads("The store opens at level 3"));
    EXPECT_FALSE(player.sees("Store"));
    game.wait(3);

    player.setLevel(3);
    player.setItem(MyItemType::Energy, 500);
    player.tap("TopBar/energyTap");
    EXPECT_TRUE(player.reads("Your energy is full"));
    player.tap("TopBar/gemsTap");
    player.waitFor("Store");
}

TEST_F(TopBarTest, EnergyTapsAreCountedByDayAndLaterOnesGoThroughTheGift) {
    player.setLevel(3);
    // Energy is set back to 10 for each tap, because the plus is hidden once there is enough.
    // Returns the day's count and whether the dialog opened in its `hasBuy` form.
    const auto tapForEnergy = [this] {
        player.setItem(MyItemType::Energy, 10);
        player.tap("energyAdd");
        const bool isFallback = player.at("StoreEnergy")->get<StoreEnergy>()->hasBuy;
        player.tap("StoreEnergy/closeBtn");
        game.wait(1);
        return std::pair(DB::Gift().ClickEnergyCountDay.Get(), isFallback);
    };
    EXPECT_EQ(tapForEnergy(), std::pair(1, false));
    game.restart();
    EXPECT_EQ(tapForEnergy(), std::pair(2, false));
    // The limit is 2, so the third tap is the first to open it in that form. The restart before
    // the second tap shows that the count is saved.
    EXPECT_EQ(tapForEnergy(), std::pair(3, true));
    // A start one day later begins the count again at 1.
    game.restart(24 * 3600);
    EXPECT_EQ(tapForEnergy(), std::pair(1, false));
}

}  // namespace
