/*
 * Checks that boards survive saving, restarts, crashes and trips between the main board, side
 * boards and a tower. A test starts the game, places items, lets a save happen or forces it, then
 * compares the live board with the records in DB::Products(). Each board type has its own records,
 * while shared items are kept apart and handed over when the player changes boards. The waits
 * matter: a save follows three seconds after the last touch, so a shorter wait looks at the time
 * before it and a longer one at the time after.
 */
#include "BoardTest.h"
#include "board/grid/MapGenerateManager.h"
#include "board/live/LayerBattle.h"
#include "board/save/BattleDataSaveRobot.h"
#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "data/modules/board/Battle.h"
#include "platform/Host.h"
#include "platform/storage/Preferences.h"
#include "server/LocalServer.h"
#include "shell/ui/BaseScene.h"

using namespace item;

class BoardSaveTest : public BoardTest {
protected:
    static constexpr auto branch = BattleType::battleCopy1, tower = BattleType::tower201;

    BoardSaveTest() {
        // Patched before a test calls start(), so the boards are built from these rows. With
        // useMainEnergy at 0, the branch board spends EnergyExtra.
        TestTables::patch("cfbt_battleArea", R"({"1": {"useMainEnergy": 0},
                                                 "201": {"id": 201, "battleType": 201, "battlePropertyType": 3}})");
    }
    void enter(BattleType type) {
        GBattle::init(type, BaseScene::canvasTrans());
        game.wait(0.5);
    }
    static std::vector<int> savedIds(BattleType type) {
        std::vector<int> ids;
        // Reads the records rather than the live products, and leaves the shared items out, so it
        // shows what a save has written for this board alone.
        for (const auto& data : DB::Products().getDatasWithCommon(type, false)) ids.push_back(data->id);
        return ids;
    }
    // The map by tile, then the bag and the desk in their order.
    static std::vector<std::string> describe() {
        std::vector<std::string> lines;
        const auto add = [&](const Product& product) {
            lines.push_back(fmt::format("{} {} {} {}", product.id(), product.place(), product.state(),
                                        product.data()->pcDatas.empty() ? -1 : product.data()->pcDatas[0]->shopCount));
        };
        // An empty tile adds an empty line, so an item that moves to another tile changes the list
        // even if nothing else does.
        for (const auto& place : board().mapManager()->tiles())
            place->product ? add(*place->product) : lines.push_back("");
        for (const auto& product : board().productManager()->getBagsProducts().common) add(*product);
        for (const auto& product : board().desk().products()) add(*product);
        return lines;
    }
};

TEST_F(BoardSaveTest, IsWrittenThreeSecondsAfterTheLastTouchAndComesBackTheSame) {
    start();
    for (const int id : {knife, egg, coin}) give(id, ProductPutState::Desk), give(id, ProductPutState::Bag);
    put(wheat + 4, 1, 1, ProductState::Box);
    tap(8, 0, 3);
    put(egg + 2, 0, 0);
    game.wait(4);

    game.server().traffic.startRecording();
    const auto isOnDevice = [] {
        // Row and column are the seventh and eighth numbers of a record, so this finds an item on
        // tile 4, 5.
        return Host::preferences().getString("Products.compressDatas.battle").find(",1,1,2,0,4,5,") !=
               std::string::npos;
    };
    // The finger stays down for four seconds, longer than the delay, yet the three seconds count
    // from the drop: the record is absent after 2.5 and present after 3.
    lift(0, 0, player.tile(4, 5));
    game.wait(4);
    drop(player.tile(4, 5));
    game.wait(2.5);
    EXPECT_FALSE(isOnDevice());
    game.wait(0.5);
    EXPECT_TRUE(isOnDevice());
    EXPECT_TRUE(std::ranges::any_of(game.server().traffic.requests("/data", "POST"), [](const auto& request) {
        return request.body.find("Products.compressDatas.battle") != std::string::npos;
    }));

    const auto before = describe();
    game.restart();
    EXPECT_EQ(describe(), before);
}

TEST_F(BoardSaveTest, DamagedRecordsAreKeptAndTheRestLoads) {
    start();
    // Six records go in and four items reach the board. The one with tile 40, -3 and the shortened
    // one move to free tiles, and basket loads in spite of its unknown generator. 999 and egg
    // cannot be placed, yet they stay in the save, behind the others.
    DB::Products().CompressDatas.Edit().set(BattleType::battle,
                                            {{{999, 0, 1, 1, 2, 0, 0, 0}},      // no such item
                                             {{egg, 1, 9, 1, 2, 0, 0, 1}},      // no such place
                                             {{wheat, 2, 1, 1, 2, 0, 40, -3}},  // no such tile
                                             {{wheat + 1, 3, 1, 1, 2, 0, 0, 0}},
                                             {{wheat + 2}},  // cut short, and so on a tile that is taken
                                             {{basket, 5, 1, 1, 2, 0, 5, 5, 0, 0, 7, 4242}}});  // no such generator
    LayerBattle::resetBattle(true);
    game.wait(4);
    EXPECT_EQ(std::tuple(count(wheat), count(wheat + 1), count(wheat + 2), count(basket)), std::tuple(1, 1, 1, 1));
    EXPECT_EQ(board().mapManager()->getEmptyTilesCount(), 63 - 4);
    EXPECT_EQ(savedIds(BattleType::battle), (std::vector{wheat, wheat + 1, wheat + 2, basket, 999, egg}));
}

TEST_F(BoardSaveTest, ALostSaveBringsBackTheGeneratorsAndMissedLevelRewardsComeOnce) {
    TestTables::patch("cfbt_reward", R"({"101": {"products": "123,2|1021"}, "102": {"products": "1001"}})");
    start();
    DB::User().Level = 3;
    // Level 1 is on record as having paid out 123 alone. The lost 123 is therefore reissued, while
    // the rest of that level's reward and the reward of the next come to the desk as missed.
    DB::Battle().addLevelRewardRecord(1, "123");
    DB::Products().CompressDatas.Edit().set(BattleType::battle, {});
    LayerBattle::resetBattle(true);
    game.frames();
    // The second launch shows that the recovery hands nothing out again.
    game.restart();

    EXPECT_EQ(std::pair(count(basket), count(1081)), std::pair(1, 0));
    EXPECT_EQ(count(123, ProductPutState::BagReissue), 1);
    EXPECT_EQ(std::pair(count(egg, ProductPutState::Desk), count(wheat, ProductPutState::Desk)), std::pair(1, 1));
}

// The rewritten record no longer tells that the generator was missing, so the save must hold it before a crash can.
TEST_F(BoardSaveTest, AReissuedGeneratorIsSavedAtOnce) {
    TestTables::patch("cfbt_reward", R"({"101": {"products": "123,2"}})");
    start();
    DB::User().Level = 2;
    DB::Battle().addLevelRewardRecord(1, "123");
    LayerBattle::resetBattle(true);
    // No three second wait follows, so the record must come from a save made as part of the
    // recovery.
    game.frames();

    EXPECT_EQ(count(123, ProductPutState::BagReissue), 1);
    const ProductDataList saved = DB::Products().getDatasWithCommon(BattleType::battle, true);
    EXPECT_EQ(
        std::ranges::count_if(
            saved, [](const auto& data) { return data->id == 123 && data->pState == ProductPutState::BagReissue; }),
        1);
}

TEST_F(BoardSaveTest, SharedItemsTravelWithThePlayerAndAreNeitherLostNorDoubled) {
    start();
    give(knife, ProductPutState::Bag), give(egg, ProductPutState::Bag);
    enter(branch);
    EXPECT_EQ(board().useEnergyType(), MyItemType::EnergyExtra);
    EXPECT_EQ(std::pair(count(knife, ProductPutState::Bag), count(egg, ProductPutState::Bag)), std::pair(1, 0));

    board().productManager()->GetProduct(knife)->destroy();
    give(hammer, ProductPutState::Desk);
    game.wait(4);
    LayerBattle::battle()->battleDataSaveRobot()->save();
    EXPECT_EQ(DB::Products().getCommonDatas().at(0)->id, hammer);

    // This tile leads home from the side board. The knife destroyed there must not return from the
    // main board's old copies, and the hammer must come along.
    tap(8, 0);
    ASSERT_TRUE(board().isMain());
    EXPECT_EQ(std::tuple(count(knife, ProductPutState::Bag), count(egg, ProductPutState::Bag),
                         count(hammer, ProductPutState::Desk)),
              std::tuple(0, 1, 1));

    // Rewards that arrive at home, straight from the main board and after a side board.
    for (const bool bySideBoard : {false, true}) {
        if (bySideBoard) enter(branch);
        player.tap("backBtn");
        // Each round puts one timer into the desk cache while the player is at home, so a final
        // count of 2 means that none was lost or doubled.
        DB::Products().addDeskCache(BattleType::battle, timer);
        board().mapGenerateManager()->checkDeskCache();
        player.tap("playBtn");
        game.wait(1.2);
    }
    EXPECT_EQ(count(timer, ProductPutState::Desk), 2);
}

TEST_F(BoardSaveTest, ASharedChestDoesNotRefillOnTheWayHome) {
    start();
    // Returns a reference so that the test can lower the charges, and looks the purse up at each
    // call because the board in play changes during the test.
    const auto charges = [this]() -> int& {
        return board().productManager()->GetProduct(purse)->data()->pcDatas.at(0)->shopCount;
    };
    give(purse, ProductPutState::Bag);
    enter(branch);
    ASSERT_GT(charges(), 1);
    charges() = 1;
    board().battleDataSaveRobot()->save();
    tap(8, 0);
    ASSERT_TRUE(board().isMain());
    EXPECT_EQ(count(purse, ProductPutState::Bag), 1);
    EXPECT_EQ(charges(), 1);
}

// The back key takes the player home from a side board, which hands the shared items back in the save while the main
// board's copies stay as they were: a kill at home loses none of what the side board did with them, nor doubles any.
TEST_F(BoardSaveTest, SharedItemsMovedOnASideBoardOutliveAKillAtHome) {
    start();
    give(knife, ProductPutState::Bag), give(hammer, ProductPutState::Bag);
    enter(branch);
    put(timer, 0, 0);
    game.wait(0.6);
    // The timer goes into the bag and then the first bag item, the knife, comes out onto the
    // board, so the save has to carry a change in each direction.
    player.drag(player.tile(0, 0), player.pointOf("bagBtn"));
    player.tap("bagBtn");
    player.tap("Bag/firstRow/item0/take");
    player.tap("Bag/closeBtn");
    game.wait(1);
    ASSERT_EQ(std::tuple(count(knife), count(hammer, ProductPutState::Bag), count(timer, ProductPutState::Bag)),
              std::tuple(1, 1, 1));
    player.back();
    game.wait(1);
    ASSERT_TRUE(board().isMain());
    ASSERT_EQ(count(knife, ProductPutState::Bag), 1) << "the main board's copies are the old ones until play returns";

    // Goes back to what the disk holds now, so the old copies in memory no longer count. The knife
    // lies on the branch board's map and therefore belongs to that board's records.
    crashBackTo(storeOnDisk(), 0);
    ASSERT_TRUE(board().isMain());
    EXPECT_EQ(std::tuple(count(knife, ProductPutState::Bag), count(hammer, ProductPutState::Bag),
                         count(timer, ProductPutState::Bag)),
              std::tuple(0, 1, 1));
    EXPECT_THAT(savedIds(branch), testing::Contains(knife));
}

TEST_F(BoardSaveTest, WhatNoLongerFitsIntoTheBagComesOutWithANotice) {
    start();
    while (board().productManager()->canPutBag(BagType::Common)) give(egg, ProductPutState::Bag);
    enter(branch);
    // The main bag is full of eggs, which stay at home, so the knife still fits into the bag here.
    // On the way back there is no place for it and it lands on the board.
    give(knife, ProductPutState::Bag);
    tap(8, 0);
    player.waitFor("BagAutoOutHint");
    EXPECT_EQ(count(knife), 1);
}

TEST_F(BoardSaveTest, ASideBoardIsSavedWhenReplacedButNotWhenALoginResetsTheGame) {
    start();
    enter(branch);
    put(2022, 0, 0);
    // Entering waits half a second, less than the save delay, so the 2022 on record comes from the
    // replacement itself.
    enter(tower);
    EXPECT_EQ(savedIds(branch).back(), 2022);

    enter(branch);
    put(2023, 0, 1);
    LayerBattle::resetBattle(true);
    // Long enough for a save still pending from the dropped board to fire, which would put 2023 on
    // record.
    game.wait(4);
    EXPECT_TRUE(board().isMain());
    EXPECT_EQ(savedIds(branch).back(), 2022);
    EXPECT_EQ(BaseScene::canvasTrans()->getAllInChildren<GBattle>(true).size(), 1u);
}

TEST_F(BoardSaveTest, ATowerBoardHasItsOwnRulesAndLeavesTheSharedItemsAlone) {
    TestTables::patch("cfbt_productCreatorOverride_tower",
                      R"({"103": {"id": 103, "type": 1, "storageCount": 5, "clickPopCount": 1,
                                                                       "createCount": 1, "createCD": 10, "products": "1021,1,100"}})");
    start();
    give(knife, ProductPutState::Bag);
    enter(tower);
    EXPECT_EQ(board().mapManager()->tiles().size(), 49u);
    EXPECT_FALSE(player.sees("bagBtn"));

    EXPECT_EQ(board().config().getCreatorCdWithBuff(90), 90);
    player.setItem(MyItemType::BuffCreatorCdLess, 25);
    // 25 percent off 90 is 67.5, which rounds to 68.
    EXPECT_EQ(board().config().getCreatorCdWithBuff(90), 68);

    for (const auto buff :
         {MyItemType::BuffClickDoubleProduct, MyItemType::BuffMergeProductHigher, MyItemType::BuffMergeDoubleProduct}) {
        player.setItem(buff, 101);
    }
    put(basket, 3, 3);
    // Two taps make one pop, which the buff doubles to two eggs. Merging them would plainly give
    // one egg + 1; one buff raises it to egg + 2 and the other makes two of those.
    tap(3, 3, 2);
    game.wait(0.6);
    EXPECT_EQ(count(egg), 2);
    drag(2, 3, 3, 2);
    EXPECT_EQ(count(egg + 2), 2);

    board().exit(false);
    game.wait(0.5);
    EXPECT_EQ(count(knife, ProductPutState::Bag), 1);
    // The same two taps bring one item on the main board, so the buffs stay with the tower.
    tap(8, 0, 2);
    EXPECT_EQ(count(wheat) + count(wheat + 1), 1);
}

TEST_F(BoardSaveTest, OnAGoldBlackBoardPopsAreCardsThatMergeAndScore) {
    constexpr int card = 6101;
    TestTables::patch("cfbt_battleAreaGoldBlack",
                      R"({"21": {"cardByTapProbability": 100, "cardByMergeProbability": 100, "cardQualityWeight": "0,1",
                                                             "cardMergeWeightBase": "0,1|1,0|2,0"}})");
    TestTables::patch("cfbt_productCreator", R"({"5001": {"products": "5121,1,100"}})");
    start();
    DB::Battle().addUnlockProduct(card);
    enter(BattleType::battleCopy21);
    put(5001, 4, 3);
    // Three taps make two pops, each turned into a card by the probability of 100.
    tap(4, 3, 3);
    game.wait(0.7);
    ASSERT_EQ(count(card), 2);

    drag(3, 3, 4, 2);
    EXPECT_EQ(idAt(4, 2), card + 1);
    player.tap("GoldBlackCollectTipsPop/_receiveBtn");
    game.wait(2);
    EXPECT_EQ(count(card + 1), 0);
    EXPECT_EQ(std::pair(owned(MyItemType::GoldBlack), DB::Battle().getAllGoldBlackScore()), std::pair(2, 2));

    // A lucky merge of white items, and the wildcard for cards.
    put(5121, 0, 0), put(5121, 0, 2), put(5221, 0, 4);
    drag(0, 0, 0, 2);
    EXPECT_EQ(idAt(0, 2), card + 1);
    drag(0, 2, 0, 4);
    EXPECT_EQ(idAt(0, 4), card + 2);
}

// An egg on a board that grows one more egg every ten seconds, up to the daily cap.
class GrowingBoardTest : public BoardSaveTest {
protected:
    void startWithEgg(int dailyCap) {
        TestTables::patch("cfbt_mapCreate", fmt::format(R"({{"0": {{"id": 0, "createProducts": "1021,1,100",
            "onceCreateCount": 1, "onceCreateMaxCount": 1, "dayMaxExtendTileCount": {}, "refreshSecond": 10}}}})",
                                                        dailyCap));
        start();
        put(egg, 0, 0);
    }
};

TEST_F(GrowingBoardTest, AddsItemsBesideTheirLikeUpToTheDailyCap) {
    startWithEgg(3);
    game.wait(11);
    EXPECT_EQ(count(egg), 2);
    EXPECT_TRUE(idAt(0, 1) || idAt(1, 0) || idAt(1, 1));
    // An hour holds 360 refreshes of ten seconds, but with one egg already grown the cap of 3
    // leaves two: 1 + 3 = 4 eggs.
    game.restart(3600);
    EXPECT_EQ(count(egg), 4);

    game.pause(86400);
    game.wait(11);
    EXPECT_EQ(count(egg), 5);
}

TEST_F(GrowingBoardTest, GrowsNoItemTwiceAcrossACrash) {
    startWithEgg(9);
    game.pause(1);
    // Covers one refresh and the save after it. If the disk held the egg without a trace of its
    // growth being done, loading could grow it again.
    game.wait(15);
    ASSERT_EQ(count(egg), 2);
    crashBackTo(storeOnDisk(), 0);
    EXPECT_EQ(count(egg), 2);
}
