/*
 * Checks the bar that describes the tapped item: what an ad takes off a generator's wait, and what
 * stays on show after a sale. The tests tap the board and the bar's buttons, then read the bar's
 * texts and the product's own state.
 */
#include "board/BoardTest.h"
#include "board/screens/info/ProductMergeInfo.h"
#include "shell/ui/GUIManager.h"

using namespace item;

// A basket that is empty after one tap and fills again in ten minutes, and ads that take half of a wait, but five
// minutes at least.
class OperationBarTest : public BoardTest {
protected:
    OperationBarTest() {
        TestTables::patch("cfbt_productCreator", R"({"103": {"storageCount": 1, "createCount": 1, "createCD": 600,
                                                             "products": "1001,1,100"}})");
        TestTables::setConstants(R"({"adSpeedTimeRate": 0.5, "adSpeedTimeMin": 300})");
    }
    bool shows(std::string_view path) const {
        const Ref<Node> found = player.find(path);
        return found && found->isActiveInHierarchy();
    }
};

TEST_F(OperationBarTest, AnAdTakesAShareOfALongWaitAndEndsAShortOne) {
    start();
    DB::Products().HasFreeSpeedup = false;
    game.vendors.ads.script = LocalAds::Script::Watch;
    put(basket, 4, 3);
    tap(4, 3, 2);
    // Half of the 600 s wait is 300 s, which is also the minimum.
    EXPECT_EQ(player.textOf("extraAd/time"), "-5m");

    // With 500 s left, half would be 250 s, so the minimum of 300 s applies and about 200 s remain
    // after the ad.
    game.pause(100);
    tap(4, 3);
    EXPECT_EQ(player.textOf("extraAd/time"), "-5m") << "with 500 s left";
    player.tap("extraAd");
    game.wait(2);
    EXPECT_NEAR(at(4, 3).getRemainTime(), 200, 3);

    // The minimum of 300 s now covers all of the 200 s left, so no time is shown and the ad brings
    // the one charge back.
    EXPECT_FALSE(shows("extraAd/time"));
    player.tap("extraAd");
    game.wait(2);
    EXPECT_EQ(charges(4, 3).shopCount, 1);
}

TEST_F(OperationBarTest, ASoldItemStaysOnTheBarUntilItIsTakenBack) {
    TestTables::patch("cfbt_product_battle", R"({"261": {"sellPrice": 5}})");
    start();
    put(mixer, 6, 6, ProductState::Box);
    tap(6, 6);
    EXPECT_EQ(player.findAll("matContent/material").size(), 2u) << "a boxed generator tells what it needs";

    put(mixer, 4, 3);
    tap(4, 3);
    const std::string name = player.textOf("nameTxt");
    player.tap("sell");
    EXPECT_TRUE(shows("recall") && !shows("sell"));
    EXPECT_EQ(player.textOf("nameTxt"), name);
    EXPECT_EQ(player.findAll("matContent/material").size(), 2u);

    // The sold mixer is off the board, yet its details still open from the bar.
    player.tap("infoBtn");
    game.wait(0.5);
    EXPECT_TRUE(GUIManager::findPop<ProductMergeInfo>());
    player.back();
    game.wait(0.5);

    player.tap("recall");
    EXPECT_EQ(idAt(4, 3), mixer);
    EXPECT_TRUE(shows("matContent") && !shows("recall"));
}
