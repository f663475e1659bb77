/*
 * Opens the item info panel and the handbook and compares what they show with what the player has
 * discovered. Icons stand for known items and a "no" cell for each unknown one, so the tests first
 * reset the discoveries and then count the nodes of each sort. Further tests follow the panel's
 * two ways to get an item, the jump to the store and the direct purchase for an order.
 */
#include "ScreensFixture.h"
#include "board/screens/info/ProductMergeInfo.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/StoreProduct.h"
#include "economy/store/screens/Store.h"
#include "framework/time/GTimeServer.h"
#include "orders/OrderDirectBuyManager.h"

namespace {

class ItemInfoTest : public ScreensFixture {
protected:
    void open(int id) {
        GUIManager::addPop<ProductMergeInfo>()->show(id, false);
        game.wait(0.6);
    }

    // Clears what the seasoned start had unlocked, so that the counts rest on the given ids alone.
    void discoverOnly(std::initializer_list<int> ids) {
        DB::Battle().UnlockProducts.Clear();
        for (const int id : ids) DB::Battle().addUnlockProduct(id);
    }

    size_t shown(const std::string& path) { return player.findAll(path).size(); }
};

TEST_F(ItemInfoTest, ShowsTheLineTheOutputsAndTheSources) {
    start(4);
    player.placeProduct(1006, 4, 3);
    // Comes after the item is placed, so that a discovery made by placing it is wiped as well.
    // Item 1006 is then unknown, yet it is shown because the panel was opened for it.
    discoverOnly({1001, 1002, 103});
    game.wait(0.6);
    player.tap(player.tile(4, 3));
    player.tap("infoBtn");
    game.wait(0.6);
    EXPECT_EQ(shown("lineContent/no"), 7u) << "of ten items, two are known and one is being shown";
    EXPECT_EQ(shown("lineContent/arrow"), 8u);
    EXPECT_EQ(shown("lineContent/choose"), 1u);
    EXPECT_FALSE(player.sees("producesTxt"));
    player.tap("fromTg");
    // Of the item's sources only 103 is among the known ids, so there is one icon and the rest are
    // "no" cells.
    EXPECT_EQ(shown("infoFrom/icon"), 1u);
    EXPECT_GT(shown("infoFrom/no"), 0u);
    // A tap outside the panel closes it.
    player.tap(Vec2(0, -620));
    game.wait(0.6);
    EXPECT_FALSE(player.sees("ProductMergeInfo"));

    open(103);
    EXPECT_GT(shown("producesContent/icon"), 0u);
    EXPECT_GT(shown("producesNextContent/icon"), 0u);
}

TEST_F(ItemInfoTest, TheSourcesAreThoseOfTheActiveBoard) {
    TestTables::patch("cfbt_productCreatorOverride_goldBlack",
                      R"({"223": {"id": 223, "type": 1, "products": "1001,1,100"}})");
    start(12);
    // Asks with the same arguments on both boards, so a different answer can come only from the
    // board being played. The patched row lets generator 223 make item 1001 on a gold-black board.
    const auto makesWheat = [] {
        return std::ranges::count(ProductMergeInfo::GetLines(BattleType::battle, 1000), 223, &cfbt_product::id) > 0;
    };
    EXPECT_FALSE(makesWheat());
    enterThroughDoor("branchSceneToggle", 0);
    ASSERT_TRUE(board().isGoldBlack());
    EXPECT_TRUE(makesWheat());
}

TEST_F(ItemInfoTest, LeadsToTheStoreForAnItemThatItSells) {
    start(12);
    // The store is opened once before its stock is read, and the check below makes sure that there
    // is something to sell.
    GUIManager::addPop<Store>()->show(StoreType::Item);
    dismissPops();
    const auto& stock = DB::StoreProduct().GetActiveBattleStoreProductInfo()->Products;
    ASSERT_FALSE(stock.empty());
    open(stock.front()->productId);
    player.tap("jumpBtn");
    game.wait(0.6);
    EXPECT_TRUE(player.sees("Store/productPage"));
    EXPECT_FALSE(player.sees("ProductMergeInfo"));

    open(stock.front()->productId);
    // The store is still open underneath, so the panel offers no way to where the player already
    // is.
    EXPECT_FALSE(player.sees("jumpBtn"));
}

TEST_F(ItemInfoTest, SellsTheItemThatAnOrderLacks) {
    constexpr int wanted = 1008;
    start(12);
    OrderDirectBuyInfo offer;
    offer.ProductId = wanted;
    offer.EndTime = GTimeServer::GetLocalTimeStamp() + 100;
    offer.HitFlag = true;
    DB::Order().DirectBuyInfo = offer;
    // Takes up the offer just written to the data, so it has to come after it.
    OrderDirectBuyManager::Instance().Init();
    const int price = DataCfg::GetProduct(wanted)->uncoverCost;

    player.setItem(MyItemType::Gems, price - 1);
    open(wanted);
    player.tap("payBtn");
    // One gem short, the tap brings up a gift offer. Only gift pops are closed here, so the info
    // panel stays open for the second try.
    closeOffers();
    EXPECT_EQ(count(wanted, ProductPutState::Map), 0);
    player.setItem(MyItemType::Gems, price);
    player.tap("payBtn");
    EXPECT_EQ(owned(MyItemType::Gems), 0);
    EXPECT_EQ(count(wanted, ProductPutState::Map), 1);
    // The offer is good for one purchase: once paid, it no longer stands.
    EXPECT_FALSE(OrderDirectBuyManager::Instance().IsHitDirectBuy());
}

TEST_F(ItemInfoTest, TheHandbookCountsWhatWasFound) {
    start(4);
    discoverOnly({1001, 1002, 1005});
    player.tap("handbookBtn");
    game.wait(0.6);
    EXPECT_EQ(shown("MergeGraph/tab"), 4u);
    EXPECT_TRUE(player.reads("3/10"));
    player.tap("MergeGraph/tab[1]");
    // The tab index counts from zero, so this is the second tab, with a tally of its own.
    EXPECT_FALSE(player.reads("3/10"));
}

}  // namespace
