/*
 * Drags items onto each other and checks what merges, swaps or slides back, and what a merge sets
 * off around it: cobwebs, boxes, bubbles, sounds and hints. `drag` makes a whole move, while
 * `lift` and `drop` split it, so that a test can look at the board, pause or quit with an item in
 * the hand. The rules for boxes are checked both in play and across a restart, and the two have to
 * agree. The last tests cover the search for free tiles and the layout on several screen shapes.
 */
#include "BoardTest.h"
#include "board/grid/MapSearchManager.h"
#include "board/input/ProductMoveTrigger.h"
#include "board/rules/ProductRecommendManager.h"
#include "board/rules/ProductSearchManager.h"
#include "board/rules/ProductTagManager.h"
#include "board/save/BattleDataSaveRobot.h"
#include "config/rows/ProductRows.h"
#include "platform/scene/Viewport.h"

using namespace item;
using MergeTest = BoardTest;

TEST_F(MergeTest, MergingIntoACobwebUncoversTheBoxesBesideIt) {
    start();
    put(wheat, 0, 0);
    put(wheat, 4, 3, ProductState::Cobweb);
    // The box at (3, 3) shares a side with the cobweb at (4, 3), the one at (3, 2) just a corner.
    // The box at (4, 4) shares a side too, but asks for level 3.
    put(egg, 3, 3, ProductState::Box);
    put(egg, 3, 2, ProductState::Box);
    put(egg, 4, 4, ProductState::Box)->data()->unlockLv = 3;

    drag(0, 0, 4, 3);
    EXPECT_EQ(idAt(0, 0), 0);
    EXPECT_EQ(idAt(4, 3), wheat + 1);
    EXPECT_EQ(board().GetChooseProductID(), wheat + 1);
    EXPECT_TRUE(player.sees("Merge_02_eff"));
    EXPECT_EQ(at(3, 3).state(), ProductState::Cobweb);
    EXPECT_EQ(at(3, 2).state(), ProductState::Box) << "it only touches a corner";
    EXPECT_EQ(at(4, 4).state(), ProductState::Box) << "it waits for its level";

    DB::User().Level = 3;
    board().productManager()->tryUnlockLvProduct();
    EXPECT_EQ(at(4, 4).state(), ProductState::Cobweb);
    // The state has changed already; the web on the tile belongs to the view, which gets time to
    // catch up.
    game.wait(1.1);
    EXPECT_TRUE(player.sees("MapTile4_4/stateWeb"));
}

// With no cobweb left nothing could uncover a box, and a start opens them, but not one that waits for a level.
TEST_F(MergeTest, AStartWithoutCobwebsOpensLoneBoxesButLeavesThoseOfALevel) {
    start();
    const auto isCobweb = [](const Product& item) { return item.state() == ProductState::Cobweb; };
    // Removes the cobweb that the starting board has in its corner, so that none is left.
    for (const auto& web : board().productManager()->productsWhere(isCobweb)) web->destroy();
    put(egg, 3, 3, ProductState::Box);
    put(egg, 4, 4, ProductState::Box)->data()->unlockLv = DB::User().Level + 1;
    board().battleDataSaveRobot()->save();

    game.restart();
    EXPECT_EQ(at(3, 3).state(), ProductState::Open);
    EXPECT_EQ(at(4, 4).state(), ProductState::Box);
    EXPECT_EQ(at(4, 4).data()->unlockLv, DB::User().Level + 1);
}

// When the board's last cobweb goes in play, its lone boxes open there and then, so that a restart finds the board
// as the player left it.
TEST_F(MergeTest, TheLastCobwebGoneInPlayOpensTheLoneBoxesAsAStartWould) {
    start();
    const auto isCobweb = [](const Product& item) { return item.state() == ProductState::Cobweb; };
    for (const auto& web : board().productManager()->productsWhere(isCobweb)) web->destroy();
    put(wheat, 0, 0);
    put(wheat, 4, 3, ProductState::Cobweb);
    put(egg, 4, 4, ProductState::Box);
    put(egg, 7, 0, ProductState::Box);
    put(egg, 7, 6, ProductState::Box)->data()->unlockLv = DB::User().Level + 1;

    // This merge uses up the only cobweb but turns the box beside it into a new one. The check for
    // a last cobweb has to come after that, or (7, 0) would open here already.
    drag(0, 0, 4, 3);
    ASSERT_EQ(at(4, 4).state(), ProductState::Cobweb) << "the box beside it is a cobweb now";
    EXPECT_EQ(at(7, 0).state(), ProductState::Box);

    tap(4, 4);
    player.setItem(MyItemType::Gems, at(4, 4).cfg()->uncoverCost);
    player.tap("unCover");
    EXPECT_EQ(at(4, 4).state(), ProductState::Open);
    EXPECT_EQ(at(7, 0).state(), ProductState::Open) << "no cobweb is left to uncover it";
    EXPECT_EQ(at(7, 6).state(), ProductState::Box) << "it waits for its level";

    // Once more, the last cobweb merged away.
    put(wheat, 0, 0);
    put(wheat, 2, 2, ProductState::Cobweb);
    put(egg, 6, 3, ProductState::Box);
    // No box lies beside (2, 2), so this merge leaves no cobweb at all and (6, 3) opens directly.
    drag(0, 0, 2, 2);
    EXPECT_EQ(at(6, 3).state(), ProductState::Open);

    const auto states = [] {
        std::vector<std::pair<int, ProductState>> found;
        for (const auto& [row, col] : {std::pair(2, 2), {4, 4}, {6, 3}, {7, 0}, {7, 6}})
            found.emplace_back(idAt(row, col), at(row, col).state());
        return found;
    };
    const auto before = states();
    // The restart applies the rule for lone boxes again, and finding nothing to change shows that
    // play has already done the same.
    board().battleDataSaveRobot()->save();
    game.restart();
    EXPECT_EQ(states(), before);
}

TEST_F(MergeTest, ADropThatDoesNotMergeSwapsOrSlidesBack) {
    start();
    struct Case {
        int dragged, target;
        ProductState state;
        bool swaps;
    };
    // An item in a bubble and a pair at the end of its line change places like two strangers. A
    // box, a cobweb around another item and a block hold their tile, so the dragged item goes
    // back.
    for (const auto& [dragged, target, state, swaps] :
         {Case{wheat, egg, ProductState::Open, true}, Case{wheat, wheat, ProductState::Bubble, true},
          Case{wheat + 9, wheat + 9, ProductState::Open, true}, Case{wheat, wheat, ProductState::Box, false},
          Case{wheat, egg, ProductState::Cobweb, false}, Case{wheat, block, ProductState::Open, false}}) {
        const auto first = put(dragged, 0, 0), second = put(target, 2, 2, state);
        drag(0, 0, 2, 2);
        game.wait(0.3);
        EXPECT_EQ(tile(2, 2)->product, swaps ? first : second) << dragged << " on " << target;
        EXPECT_EQ(tile(0, 0)->product, swaps ? second : first);
        EXPECT_LT(distance(at(0, 0).position(), tile(0, 0)->position()), 0.01f);
    }

    // Dropped away from every tile, it is put straight back on its own.
    const Ref<Product> lifted = tile(0, 0)->product;
    const Vec2 above{0, Viewport::canvasSize().y};
    lift(0, 0, above);
    // Released without `drop`, whose wait of 0.3 seconds would hide a slow slide back.
    Input::release(above);
    game.frames();
    EXPECT_EQ(tile(0, 0)->product, lifted);
    EXPECT_LT(distance(lifted->position(), tile(0, 0)->position()), 0.01f);
    EXPECT_EQ(board().mapManager()->chooseProduct, lifted);
}

TEST_F(MergeTest, QuickMergesClimbTheScaleAndTheMarkerWaitsAMoment) {
    start();
    put(wheat, 0, 0);
    for (int level = 0; level < 3; ++level) {
        put(wheat + level, 0, level + 1);
        // The item is held over its partner: the marker is absent in the first frames and there
        // 0.15 seconds later.
        lift(0, level, player.tile(0, level + 1));
        EXPECT_FALSE(player.sees("Merge_01_eff"));
        game.wait(0.15);
        EXPECT_TRUE(player.sees("Merge_01_eff"));
        drop(player.tile(0, level + 1));
    }
    // Merges in quick succession raise the sound by two steps, 0, 2, 4, and after the five quiet
    // seconds below the scale begins at 0 again.
    EXPECT_EQ(std::tuple(heard("SFX_Merge_0"), heard("SFX_Merge_2"), heard("SFX_Merge_4")), std::tuple(1, 1, 1));

    game.wait(5);
    put(wheat + 3, 0, 4);
    drag(0, 3, 0, 4);
    EXPECT_EQ(heard("SFX_Merge_0"), 2);
}

TEST_F(MergeTest, NoSecondFingerPauseOrQuitLosesOrDoublesADraggedItem) {
    start();
    put(wheat, 0, 0);
    put(egg, 0, 6);
    lift(0, 0, player.tile(4, 3));
    // The tile of an item in the hand has to count as taken, or a new item could land there and
    // block its way back.
    EXPECT_FALSE(tile(0, 0)->isMapSearchEmpty());
    lift(0, 6, player.tile(5, 5), 1);
    drop(player.tile(5, 5), 1);
    EXPECT_EQ(idAt(0, 6), egg);
    EXPECT_TRUE(ProductMoveTrigger::HasOneOperation());

    // The finger lifts only after the pause. Whichever of the two ends the drag, exactly one wheat
    // has to remain.
    game.pause(5);
    drop(player.tile(4, 3));
    EXPECT_FALSE(ProductMoveTrigger::HasOneOperation());
    EXPECT_EQ(count(wheat), 1);

    lift(0, 6, {0, Viewport::canvasSize().y});
    game.restart();
    EXPECT_EQ(std::pair(count(wheat), count(egg)), std::pair(1, 1));
    EXPECT_EQ(idAt(0, 6), egg);
}

TEST_F(MergeTest, ABubbleIsPaidForOrBurstsIntoACoin) {
    TestTables::setConstants(
        R"({"productBubbleStartLevel": 1, "productBubbleProbability1": "0.2|1,4_100", "productBubbleCd": "1,5"})");
    TestTables::replace("cfbt_productCommon", "[]");
    start();
    player.setItem(MyItemType::Gems, 10);
    // Merges a pair within one row. A bubble from it appears in the row above, at (0, 3) for row 1
    // and (3, 3) for row 4, so the chosen rows keep the bubbles apart.
    const auto merge = [&](int id, int row) {
        put(id, row, 0), put(id, row, 3);
        drag(row, 0, row, 3);
        game.wait(0.6);
    };
    merge(wheat, 7);
    EXPECT_EQ(board().productSearchManager()->getBubbleCount(), 0) << "the upper bound belongs to its range";

    merge(wheat + 1, 1);
    ASSERT_EQ(at(0, 3).state(), ProductState::Bubble);
    tap(0, 3);
    player.tap("unlockBubble");
    EXPECT_EQ(owned(MyItemType::Gems), 10 - at(0, 3).cfg()->uncoverCost);

    // This one bursts in the player's hand.
    merge(wheat + 1, 4);
    lift(3, 3, player.tile(6, 6));
    game.wait(5);
    EXPECT_EQ(idAt(3, 3), coin);
    // The drag has to be over once the coin takes the bubble's tile, or a later release would act
    // on an item that is gone.
    EXPECT_FALSE(ProductMoveTrigger::HasOneOperation() || ProductMoveTrigger::MoveBackTile());
    EXPECT_EQ(at(0, 3).state(), ProductState::Open);
    // The two merges gave one each and the paid bubble the third; the one that burst gave none.
    EXPECT_EQ(count(wheat + 2), 3);
}

TEST_F(MergeTest, AnAdBubbleOpensOnlyAfterAWatchedAd) {
    start();
    put(wheat, 0, 0, ProductState::BubbleAd);
    tap(0, 0);
    // The second round's first check shows that an ad closed early opened nothing.
    for (const auto script : {LocalAds::Script::CloseEarly, LocalAds::Script::Watch}) {
        EXPECT_EQ(at(0, 0).state(), ProductState::BubbleAd);
        game.vendors.ads.script = script;
        player.tap("operate/ad");
        game.wait(2);
    }
    EXPECT_EQ(at(0, 0).state(), ProductState::Open);
    EXPECT_EQ(DB::Products().AdProductGotCountDay.Get(), 1);
}

TEST_F(MergeTest, AnIdleBoardHintsAtAPairThatNoOrderNeeds) {
    start();
    const int cheese = 1143, neededCheese = 1144;
    put(cheese, 0, 0), put(cheese, 0, 2, ProductState::Cobweb), put(cheese, 0, 4);
    put(neededCheese, 2, 0), put(neededCheese, 2, 2);
    game.wait(1.2);
    // This pair could merge as well, but an order needs it, so the hint has to pass it over.
    board().productTagManager()->addOrderNeedProductId(neededCheese);
    board().productManager()->refreshOrderTags();
    EXPECT_EQ(tile(2, 0)->highlight(), MapTile::Highlight::Order);

    const auto& hinted = board().productRecommendManager()->hinted();
    EXPECT_TRUE(hinted.empty());
    game.wait(3);
    ASSERT_EQ(hinted.size(), 2u);
    EXPECT_EQ(hinted[0], tile(0, 2)->product) << "a cobweb is preferred";
    EXPECT_EQ(hinted[1]->id(), cheese);

    lift(0, 0, player.tile(5, 5));
    // Longer than the wait that brought the hint before, yet with an item in the hand none may be
    // shown.
    game.wait(4);
    EXPECT_TRUE(hinted.empty());
}

TEST_F(MergeTest, RingsAreSearchedByStepsAndThenRowByRow) {
    start();
    std::vector<std::pair<int, int>> found;
    for (const auto& free : board().mapSearchManager()->findEmptyTiles(tile(0, 1), 7, MapSearchManager::wholeBoard)) {
        found.emplace_back(free->row, free->col);
    }
    // Inner rings come first, then fewer steps within a ring, then the upper row and the left
    // column. (1, 0) and (0, 3) are both two steps from (0, 1), but (1, 0) touches it at a corner
    // and so belongs to the inner ring.
    EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {1, 1}, {1, 0}, {1, 2}, {0, 3}, {2, 1}}));

    put(wheat, 0, 0), put(wheat, 0, 1), put(wheat + 1, 0, 2);
    // The two wheat make a 1002, which joins the one on the board to make 1003, the third level of
    // the line.
    const auto reach = board().productSearchManager()->findProductCanMergeId(1000);
    EXPECT_EQ(std::tuple(reach.id, reach.rsLevel, reach.isMaxLevel), std::tuple(wheat + 2, 3, false));
}

TEST_F(MergeTest, NothingCoversATileOnAnyShapeOfScreen) {
    start();
    constexpr int levelWithBanners = 30;
    DB::User().Level = levelWithBanners;
    for (const bool adFree : {false, true}) {
        DB::User().AdFree = adFree;
        for (const auto& [width, height] : {std::pair{720, 1600}, {960, 1280}, {720, 1280}}) {
            Viewport::fitTo(Vec2(width, height));
            game.frames(2);
            const Rect map = player.at("map")->canvasRect(), bottom = player.at("root/bottom")->canvasRect();
            const Vec2 screen = Viewport::canvasSize();
            EXPECT_LE(map.max.y, player.at("orderGrid")->canvasRect().min.y) << width << 'x' << height;
            EXPECT_GE(map.min.y, bottom.max.y - 0.1f);
            EXPECT_LE(map.width(), screen.x);
            // Canvas heights count from the middle of the screen, so adding half of it gives the
            // distance from the lower edge. About 60 units stay free there unless the player is
            // ad-free.
            EXPECT_GE(bottom.min.y + screen.y / 2, adFree ? 0 : 59.9f);
        }
    }
}
