/*
 * Plays generators on a running board through taps, drags, pauses and restarts, and checks their
 * charges, waiting times and costs. The tests share a small basket, and a change to the tables has
 * to come before `start`. A first tap selects an item and the next one uses it, so tap counts are
 * often one higher than the number of pops, and a restart calls for a new selecting tap. The
 * records behind `charges` are also written directly to set up a state.
 */
#include "BoardTest.h"
#include "board/save/BattleDataSaveRobot.h"
#include "config/rows/ProductRows.h"

using namespace item;

// The basket holds two charges of wheat, and gains two every hour.
class GeneratorTest : public BoardTest {
protected:
    GeneratorTest() {
        TestTables::patch("cfbt_productCreator", R"({"103": {"storageCount": 2, "createCount": 2, "createCD": 3600,
                                                             "speedupCost": 6, "products": "1001,1,100"}})");
    }
    // The first tap selects the basket and the other two pop its two charges, which starts the
    // one-hour wait near zero.
    void emptyBasket() {
        put(basket, 4, 3);
        tap(4, 3, 3);
        game.wait(0.3);
    }
};

TEST_F(GeneratorTest, PopsForEnergyUntilEmptyAndRefillsForGems) {
    start();
    player.setItem(MyItemType::Energy, 10);
    player.setItem(MyItemType::Gems, 10);
    put(basket, 4, 3);
    tap(4, 3);
    EXPECT_EQ(count(wheat), 0);
    tap(4, 3, 3);
    EXPECT_EQ(std::tuple(idAt(3, 3), idAt(4, 2), count(wheat)), std::tuple(wheat, wheat, 2));
    EXPECT_EQ(owned(MyItemType::Energy), 8);
    EXPECT_TRUE(player.reads("Recharging"));
    EXPECT_TRUE(player.sees("MapTile4_3/Clock"));

    EXPECT_EQ(player.textOf("speedPrice"), "6");
    player.tap(player.at("speedPrice")->parent()->parent());
    EXPECT_EQ(owned(MyItemType::Gems), 4);
    EXPECT_EQ(charges(4, 3).shopCount, 2);
    EXPECT_FALSE(player.sees("MapTile4_3/Clock"));
}

TEST_F(GeneratorTest, APopNeedsRoomAndEnergyUnlessThatIsInfinite) {
    start();
    put(basket, 4, 3);
    player.setItem(MyItemType::Energy, 0);
    tap(4, 3, 2);
    player.waitFor("StoreEnergy");
    EXPECT_EQ(charges(4, 3).shopCount, 2);
    player.back();
    game.wait(1);

    // Energy is still 0, so the infinite kind alone has to let this pop through. One tap is
    // enough, as the basket stayed selected behind the store.
    DB::User().changeItem(MyItemType::EnergyInfinite, 10);
    tap(4, 3);
    EXPECT_EQ(count(wheat), 1);

    fillBoard();
    tap(4, 3);
    EXPECT_TRUE(player.reads("full"));
    EXPECT_EQ(charges(4, 3).shopCount, 1);
}

TEST_F(GeneratorTest, CatchesUpTheTimeAwayOnceAndNeverBeyondItsStorage) {
    start();
    emptyBasket();
    game.restart(1800);
    EXPECT_NEAR(charges(4, 3).runTimes, 1800, 10);

    // Neither the undo of a sale nor a trip over the desk counts that time again, or makes it tick twice.
    tap(4, 3);
    at(4, 3).data()->pcDatas[0]->shopCount = 1;
    // Selecting the corner basket in between makes the second tap select again instead of popping
    // the one charge.
    tap(8, 0), tap(4, 3);
    player.tap("sell");
    player.tap("recall");
    const Ref<Product> generator = tile(4, 3)->product;
    generator->changePutState(ProductPutState::Desk);
    generator->changePutState(ProductPutState::Map);
    const auto record = generator->data()->pcDatas.at(0);
    const float before = record->runTimes;
    game.wait(10);
    EXPECT_NEAR(before, 1800, 15);
    // Ten seconds add about 10 to the wait; a record that ticked twice would add about 20.
    EXPECT_NEAR(record->runTimes - before, 9.5, 1);

    // Five hours at two charges each would give 10, but both counts together stop at the storage
    // of 2.
    record->shopCount = 0, record->storeCount = 1;
    game.pause(5 * 3600);
    EXPECT_EQ(record->shopCount + record->storeCount, 2);
}

// A shop without a refill wait takes its charges in twice a tick: once at once, and once as its timer comes round.
TEST_F(GeneratorTest, AShopWithoutARefillWaitRefillsTwiceATick) {
    TestTables::patch("cfbt_productCreator", R"({"103": {"storageCount": 6, "fillCD": 0, "fillCount": 1}})");
    start();
    put(basket, 4, 3);
    ProductCreatorData& record = charges(4, 3);
    record.shopCount = 1, record.storeCount = 4;
    // Polls in short steps and stops at the first refill, since a longer wait could let further
    // ticks in. Two of the four stored charges move over: 1 + 2 = 3 and 4 - 2 = 2.
    for (int step = 0; step < 20 && record.storeCount == 4; ++step) game.wait(0.05);
    EXPECT_EQ(std::pair(record.shopCount, record.storeCount), std::pair(3, 2));
}

// A crash writes nothing: the next start finds what the last save wrote, and must count the time away from it.
TEST_F(GeneratorTest, ACrashCountsTheTimeSinceTheLastSaveOnce) {
    start();
    emptyBasket();
    // The wait has run for about 605 seconds when it is read below. Were the time away then
    // measured from this pause, 600 of them would count twice.
    game.pause(1);
    game.wait(600);
    put(egg, 0, 0);
    game.wait(4);
    const float savedWait = charges(4, 3).runTimes;
    // Copied before the next 20 seconds, so the disk knows nothing of them and the clock has to
    // supply them.
    const auto lastWritten = storeOnDisk();
    game.wait(20);
    crashBackTo(lastWritten, 1800);
    EXPECT_NEAR(charges(4, 3).runTimes, savedWait + 20 + 1800, 5);
}

TEST_F(GeneratorTest, AnAdSpeedUpIsCountedAsItIsAskedForAndRunsOnlyWhenWatched) {
    start();
    emptyBasket();
    EXPECT_EQ(player.textOf("extraAd/time"), "Free");
    player.tap("extraAd");
    EXPECT_EQ(charges(4, 3).shopCount, 2);

    tap(4, 3, 2);
    const int allowed = at(4, 3).data()->adCount;
    ASSERT_EQ(allowed, 2);
    game.vendors.ads.script = LocalAds::Script::Watch;
    player.tap("extraAd");
    game.wait(2);
    EXPECT_EQ(at(4, 3).data()->adCount, 1);
    EXPECT_NEAR(at(4, 3).getRemainTime(), 1800, 10);

    game.vendors.ads.script = LocalAds::Script::CloseEarly;
    player.tap("extraAd");
    game.wait(2);
    // Closing early costs the second and last try but leaves the remaining time as it was.
    EXPECT_EQ(at(4, 3).data()->adCount, 0);
    EXPECT_NEAR(at(4, 3).getRemainTime(), 1800, 10);
    EXPECT_FALSE(player.sees("extraAd")) << "that was the last one";
}

TEST_F(GeneratorTest, AnAutomaticOneFillsOnlyItsFirstRingForFree) {
    start();
    const int energy = owned(MyItemType::Energy);
    put(autoMaker, 0, 0);
    // Nothing is tapped here. Around a corner the first ring has just three tiles, so the maker
    // stops at three items.
    game.wait(8);
    EXPECT_EQ(count(1261) + count(1262), 3);
    EXPECT_TRUE(idAt(0, 1) && idAt(1, 0) && idAt(1, 1));
    EXPECT_EQ(owned(MyItemType::Energy), energy);
}

TEST_F(GeneratorTest, AMixerWorksOnceItIsFedOpenMaterials) {
    start();
    put(mixer, 4, 3);
    tap(4, 3, 2);
    EXPECT_TRUE(player.reads("Locked"));
    EXPECT_EQ(player.findAll("matContent/material").size(), 2u);

    // The bubble is refused as a material and the boxed mixer as a receiver. The open 1143 of the
    // second line is the one dragged below.
    EXPECT_FALSE(at(4, 3).canAddMat(*put(1143, 0, 0, ProductState::Bubble)));
    EXPECT_FALSE(put(mixer, 6, 6, ProductState::Box)->canAddMat(*put(1143, 0, 0)));
    put(1081, 0, 1);
    drag(0, 0, 4, 3);
    game.pause(700);
    EXPECT_EQ(charges(4, 3).shopCount, 0);
    drag(0, 1, 4, 3);
    game.pause(700);
    EXPECT_EQ(charges(4, 3).shopCount, 3);
    EXPECT_TRUE(charges(4, 3).mats.empty());
}

TEST_F(GeneratorTest, AChestUnlocksOverTimeAndLeavesItsLastItemBehind) {
    TestTables::patch("cfbt_productCreator",
                      R"({"10021": {"storageCount": 2, "unlockCD": 20, "destroyToProduct": 1021}})");
    start();
    put(timedChest, 4, 3), put(timedChest, 0, 0);
    tap(4, 3);
    player.tap("unlockBox");
    tap(0, 0);
    EXPECT_FALSE(player.sees("unlockBox")) << "only one unlocks at a time";
    player.drag(player.tile(4, 3), player.pointOf("bagBtn"));
    EXPECT_EQ(count(timedChest), 2);

    // The seconds that pass without any change to the board are saved too.
    game.wait(15);
    // 15 seconds played and 7 away make 22, past the 20 needed; without the saved 15 the chest
    // would still be locked.
    game.restart(7);
    EXPECT_FALSE(at(4, 3).isBoxUnlocking());
    // One tap selects, two empty the chest, and the egg takes over both its tile and the
    // selection.
    tap(4, 3, 3);
    EXPECT_EQ(idAt(4, 3), egg);
    EXPECT_EQ(board().GetChooseProductID(), egg);
}

TEST_F(GeneratorTest, ASecondGeneratorStartsAfreshAfterARestart) {
    TestTables::patch("cfbt_product_battle", R"({"103": {"creatorIDs": "103|123"}})");
    start();
    // One pop leaves 1 of 2 charges, so a restart that refilled the first creator would read 2.
    tap(8, 0, 2);
    game.restart();
    ASSERT_EQ(at(8, 0).creators().size(), 2u);
    EXPECT_EQ(charges(8, 0).shopCount, 1);
}

// Each of these pays or is paid in the frame of its tap, so a crash a moment later must keep both sides of the trade.
TEST_F(GeneratorTest, ACrashJustAfterATradeKeepsBothSidesOfIt) {
    start();
    player.setItem(MyItemType::Energy, 10), player.setItem(MyItemType::Gems, 10), player.setItem(MyItemType::Gold, 0);
    put(basket, 4, 3), put(coin, 0, 0), put(wheat + 2, 7, 3);
    const int price = at(7, 3).cfg()->sellPrice;
    board().battleDataSaveRobot()->save();
    // Gives a trade half a second to reach the store, then discards what the save robot holds. The
    // restart clears the selection, so each trade begins with a selecting tap.
    const auto crash = [this] {
        game.wait(0.5);
        board().battleDataSaveRobot()->discard();
        game.restart();
    };

    tap(4, 3, 2);
    crash();
    EXPECT_EQ(std::tuple(energy(), count(wheat), charges(4, 3).shopCount), std::tuple(9, 1, 1)) << "a pop";

    tap(4, 3, 2);
    player.tap(player.at("speedPrice")->parent()->parent());
    crash();
    EXPECT_EQ(std::pair(gems(), charges(4, 3).shopCount), std::pair(4, 2)) << "a speed-up";

    tap(0, 0, 2);
    crash();
    EXPECT_EQ(std::pair(gold(), count(coin)), std::pair(3, 0)) << "a collection";

    tap(7, 3);
    player.tap("sell");
    crash();
    EXPECT_EQ(std::pair(gold(), count(wheat + 2)), std::pair(3 + price, 0)) << "a sale";
}
