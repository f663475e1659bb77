/*
 * Plays what can be done with a single item, such as selling, collecting, bagging, handing it to
 * an order or dropping it on a prop, and checks both what leaves the board and what is gained. The
 * checks read the board's records as well as the screen, because an item may be off its tile while
 * its view or its payment is still on the way. Several tests go on from the state the step before
 * left, selection included, so their steps cannot be reordered. The icon sheet is tested apart,
 * without a game.
 */
#include "BoardTest.h"
#include "assets/textures/ProductIconPack.h"
#include "board/grid/MapGenerateManager.h"
#include "board/rules/ProductTagManager.h"
#include "board/screens/hud/BattleSidePop.h"
#include "config/rows/ProductRows.h"
#include "server/LocalServer.h"

using namespace item;
using ItemActionTest = BoardTest;

TEST_F(ItemActionTest, ASaleKeepsItsTileForTheUndo) {
    start();
    player.setItem(MyItemType::Gold, 0);
    // The data is held on to past the sale because the undo depends on it: changing the id below
    // changes what the recall tries to bring back.
    const auto data = put(wheat + 2, 7, 0)->data();
    const int price = at(7, 0).cfg()->sellPrice;
    tap(7, 0);
    player.tap("sell");
    EXPECT_EQ(owned(MyItemType::Gold), price);
    // The sold item's tile looks empty, but a search for free tiles has to pass it over, or
    // another item could take the place before the undo.
    EXPECT_TRUE(tile(7, 0)->isEmpty() && !tile(7, 0)->isMapSearchEmpty());

    // The gold comes back when the item cannot.
    data->id = 999;
    player.tap("recall");
    EXPECT_EQ(owned(MyItemType::Gold), price);

    data->id = wheat + 2;
    player.tap("recall");
    EXPECT_EQ(owned(MyItemType::Gold), 0);
    EXPECT_EQ(board().mapManager()->chooseProduct, tile(7, 0)->product);
    EXPECT_EQ(idAt(7, 0), wheat + 2);
}

TEST_F(ItemActionTest, ACollectedItemIsPaidOnceOrStays) {
    start();
    const int gold = owned(MyItemType::Gold), gems = owned(MyItemType::Gems);
    put(coin, 0, 0);
    game.wait(4);
    tap(0, 0, 2);
    game.restart();
    EXPECT_EQ(std::pair(owned(MyItemType::Gold), count(coin)), std::pair(gold + 3, 0));

    put(gem, 0, 0);
    game.wait(4);
    // The server refuses the payment, so the gem has to be on its tile afterwards with nothing
    // paid. It is still selected then, and a single tap collects it later.
    game.server().traffic.script({.path = "/data", .method = "POST", .reply = ServerReply{500}});
    tap(0, 0, 2);
    game.wait(5);
    EXPECT_EQ(std::pair(owned(MyItemType::Gems), idAt(0, 0)), std::pair(gems, gem));

    game.server().traffic.heal();
    tap(0, 0);
    game.wait(2);
    EXPECT_EQ(std::pair(owned(MyItemType::Gems), count(gem)), std::pair(gems + 1, 0));
}

// The board only says that the item was collected: its view leaves the tile at once, flies to the top bar and goes as
// it lands.
TEST_F(ItemActionTest, ACollectedItemFliesToTheTopBarAndGoesAsItLands) {
    start();
    put(coin, 0, 0);
    game.wait(4);
    // Taken before the taps, since the tile gives the item up at once. The `Ref` turns false when
    // the item is destroyed.
    const Ref<Product> item = tile(0, 0)->product;
    tap(0, 0, 2);
    game.wait(0.3);
    EXPECT_TRUE(tile(0, 0)->isEmpty());
    ASSERT_TRUE(item) << "it is still on its way";
    game.wait(1.5);
    EXPECT_FALSE(item);
}

TEST_F(ItemActionTest, TheDeskGivesItsItemsInOrderWhileThereIsRoom) {
    start();
    for (const int id : {egg, wheat}) DB::Products().addDeskCache(BattleType::battle, id);
    board().mapGenerateManager()->checkDeskCache();
    player.tap("desk/btn");
    EXPECT_EQ(std::pair(count(egg), count(wheat)), std::pair(1, 0));
    player.tap("desk/btn");

    // An item that is pushed off a full board while the desk is shrinking.
    fillBoard();
    const Ref<Product> pushed = tile(8, 0)->product;
    // The egg takes the basket's tile while no other is free, so the basket leaves the map's count
    // at once and ends up on the desk.
    pushed->tile()->addProduct(*board().productManager()->GetProduct(egg));
    EXPECT_FALSE(pushed->tile());
    EXPECT_EQ(board().productTagManager()->productsMapHas(basket), 0);
    game.wait(1);
    player.tap("desk/btn");
    EXPECT_TRUE(player.reads("full"));
    EXPECT_EQ(count(basket, ProductPutState::Desk), 1);
}

TEST_F(ItemActionTest, TheBagTakesAnItemOnlyFromADropOnIt) {
    start();
    const Ref<Product> stored = put(egg, 0, 0);
    player.drag(player.tile(0, 0), player.pointOf("bagBtn"));
    EXPECT_EQ(stored->place(), ProductPutState::Bag);
    // The start tile is set before the state changes, so that the item comes back at (0, 0), where
    // the next drag picks it up.
    stored->setStartTile(tile(0, 0));
    stored->changePutState(ProductPutState::Map);
    drag(0, 0, 2, 2);
    EXPECT_EQ(idAt(2, 2), egg);

    while (board().productManager()->canPutBag(BagType::Common)) give(wheat, ProductPutState::Bag);
    player.drag(player.tile(2, 2), player.pointOf("bagBtn"));
    EXPECT_EQ(idAt(2, 2), egg);
    player.drag(player.tile(8, 0), player.pointOf("bagBtn"));
    EXPECT_EQ(count(basket, ProductPutState::Bag), 1) << "generators have a bag of their own";
}

TEST_F(ItemActionTest, AnOrderTakesAllOfItsItemsOrNone) {
    start();
    put(wheat, 0, 0), put(egg, 0, 1);
    ProductManager& items = *board().productManager();
    int paid = 0;
    EXPECT_TRUE(items.removeOrderProducts({wheat}, {}, [&] { ++paid; }));
    // The wheat still counts as on the map but is already promised to the first order, so this one
    // fails as a whole and leaves the egg alone. The first order's payment follows within 0.7
    // seconds.
    EXPECT_FALSE(items.removeOrderProducts({egg, wheat}, {}, [&] { ++paid; }));
    EXPECT_EQ(board().productTagManager()->productsMapHas(wheat), 1);
    game.wait(0.7);
    EXPECT_EQ(std::tuple(paid, idAt(0, 1), board().productTagManager()->productsMapHas(wheat)), std::tuple(1, egg, 0));
}

TEST_F(ItemActionTest, DropPropsChangeWhatIsDroppedOnThem) {
    start();
    struct Case {
        int dropped, prop;
        std::vector<int> left;
    };
    // The expected ids are in rising order to match the sorted ones. The knife splits 1003 into
    // two 1002 but cannot split 1001, and the wildcard lifts 1003 to 1004 but not 1010, where the
    // line ends. A pair that does not work together stays whole.
    for (const auto& [dropped, prop, left] :
         {Case{wheat + 2, knife, {wheat + 1, wheat + 1}}, Case{wheat, knife, {wheat, knife}},
          Case{wheat + 2, wildcard, {wheat + 3}}, Case{wheat + 9, wildcard, {wheat + 9, wildcard}},
          Case{coin, hammer, {coin, hammer}}}) {
        put(dropped, 0, 0), put(prop, 2, 2);
        drag(0, 0, 2, 2);
        std::vector<int> ids;
        // Row 8 holds the basket and the cobweb of the starting board and is left out. Destroying
        // the rest clears the way for the next case.
        for (const auto& product :
             board().productManager()->productsWhere([](const Product& p) { return p.tile()->row < 8; })) {
            ids.push_back(product->id());
            product->destroy();
        }
        std::ranges::sort(ids);
        EXPECT_EQ(ids, left) << dropped << " on " << prop;
    }
}

TEST_F(ItemActionTest, TheHammerAsksFirstAndABroomBreaksABlock) {
    start();
    put(egg, 0, 0), put(hammer, 2, 2);
    drag(0, 0, 2, 2);
    // Saying no turns the drop into a plain swap, so egg and hammer change places.
    player.tap("PopOk/noBtn");
    game.wait(1);
    EXPECT_EQ(std::pair(idAt(0, 0), idAt(2, 2)), std::pair(hammer, egg));
    // A quit that comes before the answer keeps both where they were.
    drag(2, 2, 0, 0);
    player.waitFor("PopOk");
    game.restart();
    EXPECT_EQ(std::pair(idAt(0, 0), idAt(2, 2)), std::pair(hammer, egg));

    drag(2, 2, 0, 0);
    player.tap("PopOk/okBtn");
    game.wait(1);
    EXPECT_EQ(count(egg) + count(hammer), 0);

    put(broom, 0, 0), put(block, 2, 2);
    drag(0, 0, 2, 2);
    EXPECT_EQ(std::tuple(count(broom), count(block), idAt(2, 2)), std::tuple(0, 0, coin + 1));
}

TEST_F(ItemActionTest, SpeedUpPropsWaitForAGeneratorThatNeedsThem) {
    TestTables::patch("cfbt_productCreator", R"({"103": {"createCD": 3600}})");
    start();
    put(timer, 0, 0), put(battery, 0, 6);
    // The second tap tries to use the timer, but no generator is waiting, so it must not be spent.
    tap(0, 0, 2);
    EXPECT_EQ(idAt(0, 0), timer);

    // Emptying the corner basket starts its hour, of which the timer then takes 300 seconds: 3600
    // - 300 = 3300.
    charges(8, 0).shopCount = 0;
    game.wait(0.3);
    tap(0, 0);
    EXPECT_EQ(idAt(0, 0), 0);
    EXPECT_NEAR(at(8, 0).getRemainTime(), 3300, 2);

    drag(8, 0, 0, 6);
    EXPECT_EQ(idAt(0, 6), basket);
    EXPECT_GT(charges(0, 6).shopCount, 0);
}

TEST_F(ItemActionTest, ASideNoticeGoesByItself) {
    start();
    const auto notice = BattleSidePop::show(BattleSidePopType::StarRank, board().rootTrans());
    game.wait(1);
    EXPECT_NEAR(notice->panel->canvasRect().max.y, 640, 1);
    game.wait(0.9);
    EXPECT_FALSE(notice);
}

TEST(ProductIconPackTest, FillsItsCellsOnceAndThenLeavesIconsAlone) {
    const auto picture = [](int width, int height, uint8_t red = 0) {
        Bitmap bitmap(width, height);
        for (size_t i = 0; i < bitmap.bytes.size(); i += 4) bitmap.bytes[i] = red;
        return Texture::fromBitmap(std::move(bitmap));
    };
    const TexturePtr sheet = picture(250, 200), icon = picture(100, 100, 200), odd = picture(64, 64);
    // A sheet of 250 by 200 holds 2 by 2 cells of 100, with a strip of 50 left over. The picture
    // of 64 takes no cell and the second "a" reuses its own, so "c" gets the third: x from 0 to
    // 100 / 250 = 0.4, y from 0.5 to 1.
    ProductIconPack pack(sheet, 100);
    Rect cell;
    EXPECT_EQ(pack.tryAdd("odd", odd, cell), odd);
    for (const char* path : {"a", "b", "a", "c"}) EXPECT_EQ(pack.tryAdd(path, icon, cell), sheet);
    EXPECT_EQ(cell, (Rect{{0, 0.5f}, {0.4f, 1}}));
    const Texture::Patch* patch = sheet->patchAt(cell);
    ASSERT_TRUE(patch);
    EXPECT_EQ(sheet->pixelsOf(*patch).bytes, icon->pixels().bytes);
    // The icons are in the sheet's own pixels as well, each in its cell.
    EXPECT_EQ(sheet->pixels().pixel(199, 99)[0], 200);
    EXPECT_EQ(sheet->pixels().pixel(10, 150)[0], 200);
    EXPECT_EQ(sheet->pixels().pixel(210, 10)[0], 0);
    EXPECT_EQ(sheet->patchAt(cell), patch);
    EXPECT_EQ(pack.tryAdd("d", icon, cell), sheet);
    // Four icons fill the sheet, so the fifth comes back as its own texture, with a cell that
    // covers all of it.
    EXPECT_EQ(pack.tryAdd("e", icon, cell), icon);
    EXPECT_EQ(cell, (Rect{{0, 0}, {1, 1}}));
}

TEST_F(ItemActionTest, GemsClearACobwebAndWhatIsBesideIt) {
    start();
    const int price = put(egg + 2, 4, 3, ProductState::Cobweb)->cfg()->uncoverCost;
    put(wheat, 4, 4, ProductState::Box);
    tap(4, 3);
    // The check at the top of the second round proves that one gem too few opened nothing.
    for (const int gems : {price - 1, price}) {
        EXPECT_EQ(at(4, 3).state(), ProductState::Cobweb);
        player.setItem(MyItemType::Gems, gems);
        player.tap("unCover");
    }
    EXPECT_EQ(std::tuple(at(4, 3).state(), at(4, 4).state(), owned(MyItemType::Gems)),
              std::tuple(ProductState::Open, ProductState::Cobweb, 0));
}

TEST_F(ItemActionTest, ABoardKeepsOneDoorAndABoxedOneBecomesAPurse) {
    start();
    put(door, 0, 0), put(door, 0, 1);
    // Level 1 is already reached, so the call below opens this box. Its door would be one too many
    // and turns into a purse, while the second open door just goes.
    ProductData& boxed = *put(door, 4, 3, ProductState::Box)->data();
    boxed.unlockLv = 1, boxed.box2state = ProductState::Open;
    board().productManager()->tryUnlockLvProduct();
    game.wait(1.2);
    EXPECT_EQ(std::tuple(idAt(0, 0), idAt(0, 1), idAt(4, 3)), std::tuple(door, 0, purse));
    tap(4, 3, 2);
    EXPECT_NE(idAt(3, 3), 0);
}
