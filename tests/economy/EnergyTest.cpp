/*
 * Checks how energy is spent, refilled over time, bought and kept across restarts, by playing the
 * whole game on a clock that the tests move. The fixture's constructor fixes the numbers first: a
 * cap of 100, a point every 120 seconds, 100 energy for gems and 20 for an ad. A test then calls
 * start(), changes the player's items directly or through the StoreEnergy dialog, and lets time
 * pass by waiting, pausing, restarting or jumping the clock. Expected amounts follow from those
 * constants, so a changed constant changes the sums below.
 */
#include "economy/EconomyFixture.h"
#include "economy/EconomyNews.h"
#include "economy/ads/RewardAdsCounter.h"
#include "economy/energy/EnergeMgr.h"
#include "economy/energy/screens/StoreEnergy.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"

namespace {

class EnergyTest : public EconomyTest {
protected:
    // The tables are replaced in the constructor because it runs before the test body, and so
    // before start() launches the game that reads them.
    EnergyTest() {
        TestTables::setConstants(R"({"energeMaxTimeRecover": 100, "energeRecoverTime": 120, "energyGotByGem": 100,
                                     "energyGotByAd": 20, "FirstShopBuyEnergyGems": 5})");
        TestTables::replace("cfbt_storesEnergy",
                            R"([{"id": 1, "buyPrice": "10|20", "dayBuyLimit": -1, "storeEnergyFlag": 1}])");
    }

    static void spend(int amount) { DB::User().changeItem(MyItemType::Energy, -amount); }
    static int secondsToNextPoint() { return EnergeMgr::ins().getTotalSeconds(MyItemType::Energy); }

    void openDialog() {
        GUIManager::addPop<StoreEnergy>();
        game.wait(0.5);
    }

    // Returns the gems that left the purse, so a refused purchase gives 0 and the price is
    // measured rather than read from the button.
    int buyWithGems() {
        const int before = gems();
        openDialog();
        player.tap("StoreEnergy/buyBtn");
        game.wait(1);
        return before - gems();
    }
};

TEST_F(EnergyTest, CatchingUpCountsThePointThatIsDueNow) {
    start();
    // Each case is the seconds until the next point is due, the points expected and the new wait.
    // A point due 250 seconds ago was followed by others 130 and 10 seconds ago, so three are paid
    // and the next is 110 away. A due time of exactly now counts. One that lies 500 seconds ahead,
    // further than a whole interval, is cut back to 120.
    const std::tuple<int, int, int> cases[] = {{-250, 3, 110}, {-120, 2, 120}, {0, 1, 120}, {30, 0, 30}, {500, 0, 120}};
    for (const auto& [dueIn, points, wait] : cases) {
        int second = 0;
        EXPECT_EQ(EnergeTime::getRefreshCount(GTimeServer::GetLocalTimeStamp() + dueIn, 120, second), points) << dueIn;
        EXPECT_EQ(second, wait) << dueIn;
    }
}

TEST_F(EnergyTest, RefillsToTheCapWhilePlayedAndWhileAway) {
    start();
    spend(1);
    EXPECT_EQ(player.textOf("TopBar/Energy/cdTimeText"), "02:00");
    game.wait(120.9);
    EXPECT_EQ(energy(), 100);
    EXPECT_FALSE(player.sees("TopBar/cdTimeText"));

    spend(10);
    // From 90 energy, 250 seconds away pay two points, at 120 and 240. The third stays due 360
    // seconds after the spending, so the part of an interval already waited is not lost.
    const int64_t spentAt = GTimeServer::GetLocalTimeStamp();
    restart(250);
    EXPECT_EQ(energy(), 92);
    EXPECT_NEAR(secondsToNextPoint(), spentAt + 360 - GTimeServer::GetLocalTimeStamp(), 1);

    // A day holds 720 intervals, but refilling stops at the cap, and at the cap no countdown runs.
    restart(86'400);
    EXPECT_EQ(energy(), 100);
    EXPECT_EQ(secondsToNextPoint(), 0);
}

// As when the game is stopped without being paused, or its frame stalls.
TEST_F(EnergyTest, AClockThatJumpsWhilePlayingPaysEveryPointThatFellDue) {
    start();
    spend(10);
    game.wait(1);
    // The jump passes five intervals of 120 seconds at once, which lifts 90 to 95. About 602
    // seconds have gone since the spending, so some 118 remain until the sixth point.
    game.moveClock(600);
    game.wait(1);
    EXPECT_EQ(energy(), 95);
    EXPECT_NEAR(secondsToNextPoint(), 119, 1);
    restart();
    EXPECT_EQ(energy(), 95);
}

TEST_F(EnergyTest, InfiniteMinutesAddUpAndEndInTheCountdown) {
    start();
    spend(100);
    DB::User().changeItem(MyItemType::EnergyInfinite, 30);
    // After 20 of the first 30 minutes 10 are left, and the second grant makes them 40. The
    // restart uses up 39, so one minute remains. Had the second grant replaced the first, the
    // window would be over by then.
    game.pause(20 * 60);
    DB::User().changeItem(MyItemType::EnergyInfinite, 30);
    restart(39 * 60);
    EXPECT_TRUE(player.sees("TopBar/infiniteTimeCdTxt"));
    bool hasPaid = false;
    // Energy stands at 0 here, so this payment can succeed only because of the window.
    DB::User().changeItem(MyItemType::Energy, -1, "Test", [&] { hasPaid = true; });
    EXPECT_TRUE(hasPaid);

    // Together 62 seconds, just past the last minute. Energy is still 0: the window paid no
    // points, and the payment made within it left no debt.
    game.pause(50);
    game.wait(12);
    EXPECT_EQ(owned(MyItemType::EnergyInfinite), 0);
    EXPECT_EQ(energy(), 0);
    EXPECT_TRUE(player.sees("TopBar/cdTimeText"));
}

// A window stops the countdown, and its end may come while the game is closed or away.
TEST_F(EnergyTest, RefillingGoesOnFromTheEndOfAWindow) {
    start();
    for (const bool isClosed : {true, false}) {
        // Brings energy to 10 on both passes, whatever the pass before left. Of the three hours
        // the window covers 30 minutes, and the other 9000 seconds pay 75 points, giving about 85.
        // That is below the cap, so a countdown must still be running.
        spend(energy() - 10);
        DB::User().changeItem(MyItemType::EnergyInfinite, 30);
        isClosed ? restart(3 * 3600) : game.pause(3 * 3600);
        game.wait(1);
        EXPECT_NEAR(energy(), 10 + (3 * 3600 - 30 * 60) / 120, 1) << isClosed;
        EXPECT_GT(secondsToNextPoint(), 0);
    }
}

TEST_F(EnergyTest, InfiniteMinutesGrantedDuringStartUpAreKept) {
    game.launch();
    // The grant has to fall between the moment the server's time is known and the end of loading.
    // The assertion that the top bar is not up yet guards that order.
    game.waitUntil([] { return GTimeServer::IsServerTime(); });
    ASSERT_FALSE(player.sees("TopBar"));
    DB::User().changeItem(MyItemType::EnergyInfinite, 30);
    game.finishLoading();
    game.wait(1);
    EXPECT_TRUE(DB::User().isEnergeInfinite(MyItemType::Energy));
}

TEST_F(EnergyTest, TheGemPriceClimbsThroughTheDayAndFallsAtMidnight) {
    start();
    // The first purchase costs the special 5, the next ones follow the list 10|20, and its last
    // price repeats. Four purchases of 100 on top of 100 make 500, so bought energy may exceed the
    // refill cap.
    for (const int price : {5, 10, 20, 20}) EXPECT_EQ(buyWithGems(), price);
    EXPECT_EQ(energy(), 500);

    openDialog();
    // The dialog stays open over midnight, so its button must renew itself. It returns to 10 and
    // not to 5, since the first purchase's price does not come back with the new day.
    game.pause(86'400);
    game.wait(1);
    EXPECT_EQ(player.textOf("StoreEnergy/buyBtn"), "10");

    // One gem short of the price: the tap must change neither gems nor energy.
    player.setItem(MyItemType::Gems, 9);
    player.tap("StoreEnergy/buyBtn");
    EXPECT_EQ(gems(), 9);
    EXPECT_EQ(energy(), 500);
}

TEST_F(EnergyTest, AdsPayUntilTheAllowanceIsUsedUp) {
    start();
    const int allowed = RewardAdsCounter::Instance().GetResidueAdCount(ADPlacementReward::AdEnergy);
    for (int i = 0; i < allowed; ++i) {
        openDialog();
        player.tap("StoreEnergy/adBtn");
        game.wait(0.5);
    }
    EXPECT_EQ(energy(), 100 + 20 * allowed);
    // The used allowance must survive a restart on the same day and come back only with the next
    // one.
    restart();
    openDialog();
    EXPECT_FALSE(player.sees("StoreEnergy/adBtn"));
    restart(86'400);
    openDialog();
    EXPECT_TRUE(player.sees("StoreEnergy/adBtn"));
}

// The dialog's rule pays the energy before its flight is raised, and the flight only shows it.
TEST_F(EnergyTest, TheDialogsEnergyIsPaidBeforeItFlies) {
    start();
    std::vector<std::string> flights;
    EEvent::ins().On(
        EEventName::OnEconomyNews, Callback<const EconomyNews&>([&](const EconomyNews& news) {
            // The listener notes the energy at the moment the flight is announced. Paid on landing
            // instead, the first entry would read 100 and not 200. The final 220 shows that
            // landing adds nothing more.
            if (news.kind != EconomyNews::Kind::EnergyFlies) return;
            flights.push_back(fmt::format("{} x{} energy {}", news.tag, news.rewards.at(0).count, energy()));
        }));
    buyWithGems();
    openDialog();
    player.tap("StoreEnergy/adBtn");
    game.wait(1);
    EXPECT_EQ(flights, (std::vector<std::string>{"BuyEnergy x100 energy 200", "AdsEnergy x20 energy 220"}));
    EXPECT_EQ(energy(), 220);
}

}  // namespace
