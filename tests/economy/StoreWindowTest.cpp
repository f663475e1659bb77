/*
 * Plays the store window from end to end: its tabs, prices, daily limits, stock, exchanges and the
 * buying back of sold generators, and how it loads and draws its pictures. The constructor fixes
 * the tables, start() brings up the board, and the tests tap through the window and compare gems,
 * gold and saved data before and after. Several tests share a clock that begins at noon, so the
 * evening restock at 19 is seven hours away and midnight twelve. Others cut the game off between a
 * payment and the saving of the board, to prove that both sides of a trade survive together.
 */
#include "assets/bundles/AssetBundleManager.h"
#include "board/items/ProductManager.h"
#include "board/save/BattleDataSaveRobot.h"
#include "config/DataCfg.h"
#include "config/rows/StoreRows.h"
#include "data/modules/board/Exchange.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/modules/board/Repo.h"
#include "data/modules/board/StoreProduct.h"
#include "data/player/Store.h"
#include "economy/EconomyFixture.h"
#include "economy/EconomyNews.h"
#include "economy/store/ExchangeManager.h"
#include "economy/store/StoreModel.h"
#include "economy/store/StoreProductModel.h"
#include "economy/store/screens/Store.h"
#include "framework/events/EEvent.h"
#include "platform/render/Window.h"
#include "platform/scene/Ahead.h"
#include "platform/ui/Button.h"

namespace {

class StoreWindowTest : public EconomyTest {
protected:
    // Set before launch, these numbers carry the sums below: six cells of which one is for an ad
    // and two for gold, renewals that rise by 5 gems, an extra slot for 30, a restock at hour 19,
    // exchanges at 4 gems a level and buying back in steps of 15.
    StoreWindowTest() {
        TestTables::setConstants(R"({"storeProductCount": 6, "storeProductAdCount": 1, "storeProductOrderNeedCount": 2,
            "storeProductGoldCount": 2, "storeProductPerCount": 3, "storeProductGemDayCountRate": 5,
            "storeProductSlotGemsPriceRate": 30, "storeProductBuyMaxSlot": 1, "storeProductRefreshHour": 19,
            "exchangeUnlockLevel": 3, "exchangeCountSameType": 2, "exchangeTargetLevels": [0, 0], "exchangeStartSlot": 1,
            "exchangeAutoRefreshCount": 24, "exchangePerLevelCost": [4, 4], "productCreatorSellUnlockLevel": 3, "productSellUnlockLevel": 3,
            "productCreatorRepoCost": 15})");
    }

    // Starts from the board, since the store's button is in the top bar, and takes the name of the
    // tab's toggle.
    void open(const std::string& tab) {
        player.tap("TopBar/storeBtn");
        player.tap("Store/" + tab);
    }

    // The gems that the tap costs.
    int pay(const std::string& button) {
        // A tap that buys nothing, be it refused, limited or free, gives 0. The second of waiting
        // counts towards any interval between purchases that a test measures.
        const int before = gems();
        player.tap(button);
        game.wait(1);
        return before - gems();
    }

    // Returns a copy of the list but not of the cells: the pointers are shared. Comparing two
    // results therefore tells whether the cells were replaced, while a changed count shows through
    // an older list too.
    static std::vector<std::shared_ptr<StoreProductData>> stock() {
        return DB::StoreProduct().GetActiveBattleStoreProductInfo()->Products;
    }

    // The shop's cell at that place, counted in reading order.
    Ref<Node> productCell(size_t index) {
        std::vector<Ref<Node>> cells = player.findAll("scrollProdct/Cell");
        // Height is negated because y grows upwards, so the top row comes first, and x then orders
        // a row from left to right. A missing cell makes at() throw, which fails the test at once.
        std::ranges::sort(cells, {}, [](const Ref<Node>& cell) {
            return std::pair(-cell->canvasPosition().y, cell->canvasPosition().x);
        });
        return cells.at(index);
    }

    bool canPress(const Ref<Node>& button) { return button->get<Button>()->isInteractable(); }

    // Two generators of a kind on the board, and the exchange tab open on the first offer.
    ExchangeData openExchangeOfTwo() {
        // Both generators are placed because an exchange of one kind asks for two. The offer is
        // returned by value, so it still tells the material and target after the exchange has
        // changed the saved one.
        start();
        player.placeProduct(143, 4, 1);
        player.placeProduct(143, 4, 2);
        open("exchangeToggle");
        return DB::Exchange().GetDatas(BattleType::battle).at(0);
    }
};

TEST_F(StoreWindowTest, ThePayTabPutsOffersFirstAndTheOddGemRowAfterThePairs) {
    // Row 5 leads by its gift type, although row 4 has a far lower sortId. The rest follow sortId:
    // 4 at -50, the gem rows 2 and 3 at 1, row 1 at 3 and row 6 at 9. Row 7 is hidden by its
    // showType, and the gift type of row 8 has no place on this tab.
    TestTables::replace("cfbt_stores", R"({
        "1": {"id": 1, "giftType": 1, "sortId": 3, "showType": 1}, "2": {"id": 2, "giftType": 1, "sortId": 1, "showType": 1},
        "3": {"id": 3, "giftType": 1, "sortId": 1, "showType": 1}, "4": {"id": 4, "giftType": 3, "sortId": -50, "showType": 1},
        "5": {"id": 5, "giftType": 4, "sortId": 5, "showType": 1}, "6": {"id": 6, "giftType": 3, "sortId": 9, "showType": 1},
        "7": {"id": 7, "giftType": 3, "showType": 0}, "8": {"id": 8, "giftType": 7, "showType": 1}})");
    start();
    std::string order;
    for (const StoreModel& model : StoreModel::createDatas(BattleType::battle, StoreType::Pay)) {
        // Rows of one model are written together and models are parted by a space, so "23" is a
        // single entry holding two rows.
        for (const cfbt_stores* row : model.cfgList) order += std::to_string(row->id);
        order += ' ';
    }
    EXPECT_EQ(order, "5 4 23 1 6 ");
}

// The pictures of the entries that the store opens with are read from their bundles while the board shows, so that its
// first opening reads none of them.
TEST_F(StoreWindowTest, TheEntriesPicturesAreReadWhileTheBoardShows) {
    start();
    const auto& bundles = Velmo::AssetBundles::AssetBundleManager::Instance();
    std::vector<std::string> pictures;
    for (const StoreModel& model : StoreModel::createDatas(BattleType::battle, StoreType::Pay)) {
        for (const cfbt_stores* row : model.cfgList) {
            for (const std::string& name : {row->icon, row->bg}) {
                const std::string bundle = "storeicon/" + strings::toLower(name);
                // Names are lowered to match the bundles. Pictures without a bundle are skipped,
                // as they could never count as loaded and would keep the loop below from
                // succeeding.
                if (!name.empty() && bundles.AssetBundleExists(bundle)) pictures.push_back(bundle);
            }
        }
    }
    // With an empty list allRead() would be true at once and the test would prove nothing.
    ASSERT_FALSE(pictures.empty());
    const auto allRead = [&] {
        return std::ranges::all_of(pictures,
                                   [&](const std::string& bundle) { return bundles.IsAssetBundleLoaded(bundle); });
    };
    // Guards the premise: if the board had loaded them all for itself, the work done ahead would
    // not be what is tested.
    EXPECT_FALSE(allRead()) << "the board itself shows them all";
    // The dialogs at hand come first.
    while (!Ahead::isEmpty() && !allRead()) Ahead::work(Ahead::Clock::now() + std::chrono::seconds(1));
    for (const std::string& bundle : pictures) EXPECT_TRUE(bundles.IsAssetBundleLoaded(bundle)) << bundle;
}

// While the board shows, the window's pictures and those of the entries that it opens with wait on the atlas's pages,
// at the sizes that it draws them, so that its first opening from the board sends none of them to the graphics card.
TEST_F(StoreWindowTest, TheBoardHoldsTheWindowsPicturesReady) {
    // What its first frames send of its texts' glyphs and its tabs' signs, some 0.7 MB, where its pictures came to
    // 3 MB more.
    constexpr int64_t glyphsBytes = 1'000'000;
    start();
    Window& window = player.window();
    // As in play, the window has drawn before the board opens.
    drawFramesWithTimeAhead(1);
    restart();
    // Gives the work done ahead its time while the board is at rest. Without it the pictures would
    // still be missing at the first opening.
    restWithTimeAhead(60);
    // Takes out what has been uploaded so far, so that the figure read at the end covers the
    // opening alone.
    window.takeBytesUploaded();
    player.tap("TopBar/storeBtn");
    const Ref<Node> store = player.find("Store");
    ASSERT_TRUE(store);
    // Before its first frame is drawn, which would ask for what it finds missing: the entries' art, the gifts'
    // backgrounds and their rewards' icons.
    EXPECT_GT(expectOnThePagesAsDrawn(*store, {"icon", "bg"}), 6);
    drawFramesWithTimeAhead(3);
    // The limit lies between the two cases: glyphs and signs at about 0.7 MB pass, and the same
    // with 3 MB of pictures would not.
    EXPECT_LT(window.takeBytesUploaded(), glyphsBytes);
}

// Opened again from the board, its pictures all at hand, the window draws none of its picture in the frame of the tap,
// which takes the board under its shade and fills the shade: its picture, too large to be drawn whole beside them, is
// drawn once that frame is shown, and the window shows whole in its second frame. That frame drew over a million
// pixels of the picture besides, 2.5 million in all.
TEST_F(StoreWindowTest, OpenedAgainItsPictureIsDrawnAfterTheFrameOfTheTap) {
    // The size is fixed because the pixel limit below depends on it: filling 720 by 1280 once
    // takes 921,600 pixels.
    player.resize(720, 1280);
    start();
    Window& window = player.window();
    if (!window.keepsWholePictures()) GTEST_SKIP() << "the software renderer draws the window piece by piece";
    drawFramesWithTimeAhead(1);
    restart();
    restWithTimeAhead(60);
    // A first opening and closing, with rest after each, so that the opening measured below is a
    // repeated one with its pictures at hand.
    player.tap("TopBar/storeBtn");
    restWithTimeAhead(60);
    player.tap("Store/closeBtn");
    restWithTimeAhead(60);
    window.countFilledPixels(true);
    // The count keeps running, so it is compared with its value just before the tap and not with
    // zero.
    const int64_t drawnBefore = window.newPicturePixels();
    player.tap("TopBar/storeBtn");
    drawFramesWithTimeAhead(1);
    EXPECT_EQ(window.newPicturePixels(), drawnBefore) << "none of its picture in the frame of the tap";
    // One full shade uses 921,600 of the 1.5 million and leaves some 580,000 for what changed.
    // Drawing the picture as well, over a million pixels more, would break the limit.
    EXPECT_LT(window.lastFilledPixels(), 1'500'000) << "the shade, and what changed under it";
    drawFramesWithTimeAhead(1);
    EXPECT_TRUE(window.lastListWhole()) << "shown whole in its second frame";
    window.countFilledPixels(false);
}

TEST_F(StoreWindowTest, EverySelfChoosePackIsBackTheNextDay) {
    TestTables::replace("cfbt_stores", R"({
        "1": {"id": 1, "giftType": 5, "showType": 1, "dayBuyLimit": 1, "rewardId": 303},
        "2": {"id": 2, "giftType": 5, "showType": 1, "dayBuyLimit": 1, "rewardId": 303}})");
    start();
    open("gemsTg");
    // One pack is used up in the saved data and the other is bought through its button and the
    // choice dialog, so both are at their limit of one. Had the new day reset just one of them, a
    // single "Left today" would be found.
    DB::Store().addBuyCount(1);
    player.tap(player.findAll("Store/btn").back());
    player.tap("RewardPop/okBtn");
    for (const Ref<Node>& button : player.findAll("Store/btn")) EXPECT_FALSE(canPress(button));

    restart(86'400);
    open("gemsTg");
    EXPECT_EQ(player.findAll("Store/=Left today: 1").size(), 2u);
}

TEST_F(StoreWindowTest, EnergyEntriesWaitAfterAPurchaseAndNeverSellNothing) {
    TestTables::patch("cfbt_reward", R"({"1": {"id": 1, "items": "4,25"}, "2": {"id": 2, "items": "7,25"}})");
    TestTables::replace("cfbt_storesEnergy", R"([
        {"id": 1, "rewardId": 1, "buyPrice": "7|9", "buyType": 1, "dayBuyLimit": 2, "buyIntervalTime": 3, "isShowStore": 1},
        {"id": 2, "rewardId": 2, "buyPrice": "7", "buyType": 1, "dayBuyLimit": -1, "isShowStore": 1},
        {"id": 3, "battleType": -2, "rewardId": 1, "buyPrice": "7", "buyType": 1, "isShowStore": 1}])");
    start();
    open("energyTg");
    // Three rows but two buttons: the third belongs to another kind of board by its battleType.
    EXPECT_EQ(player.findAll("Store/_buyBtn").size(), 2u);
    EXPECT_EQ(pay("Store/item1/_buyBtn"), 0) << "its energy is not this board's";

    EXPECT_EQ(pay("Store/item0/_buyBtn"), 7);
    // Only about a second has passed since the first purchase and the row asks for three, so this
    // tap costs nothing. With the second that it waits and the two below, the interval is over.
    EXPECT_EQ(pay("Store/item0/_buyBtn"), 0);
    game.wait(2);
    // The second purchase takes the second price. Twice 25 on top of 100 gives 150, and with the
    // daily limit of two reached the label counts down to midnight, just under twelve hours off.
    EXPECT_EQ(pay("Store/item0/_buyBtn"), 9);
    EXPECT_EQ(energy(), 150);
    EXPECT_TRUE(player.textOf("Store/item0/_cdTimeLabel").starts_with("11:59:")) << "until midnight";
}

TEST_F(StoreWindowTest, TheProductShopSellsItsStockAndKeepsIt) {
    start();
    // Without gold the cells sold for gold cannot be pressed, which is checked before any is
    // given.
    player.setItem(MyItemType::Gold, 0);
    open("productTg");
    std::string kinds;
    // One letter for each cell: a for an ad, g for gems, c for gold. Of six cells one is for an ad
    // and two for gold, so three are left for gems.
    for (const auto& cell : stock()) kinds += cell->useAd ? 'a' : cell->useGems ? 'g' : 'c';
    ASSERT_EQ(kinds, "agggcc");

    // A copy of the cell itself, so the price and product can still be compared after the sale and
    // the restart have changed or replaced the stored one.
    const StoreProductData forGold = *stock()[4];
    EXPECT_FALSE(canPress(productCell(4)->at("btn")));
    // Gold for two purchases and two quick taps, yet just one price is taken: the cell holds a
    // single piece, and the second tap must find it sold out.
    player.setItem(MyItemType::Gold, 2 * forGold.goldPrice);
    for (int tap = 0; tap < 2; ++tap) player.tap(productCell(4)->at("btn"));
    game.wait(1);
    EXPECT_EQ(gold(), forGold.goldPrice);
    EXPECT_EQ(onDesk(forGold.productId), 1);
    EXPECT_TRUE(player.sees("Store/=0 left"));

    player.tap(productCell(0)->at("adBtn"));
    // Restarts right after the tap without waiting, so the ad cell's sale must already be stored.
    // The product in the fifth cell is compared as well, since a freshly drawn stock could
    // otherwise pass for the old one.
    restart();
    EXPECT_EQ(stock()[0]->count, 0);
    EXPECT_EQ(stock()[4]->count, 0);
    EXPECT_EQ(stock()[4]->productId, forGold.productId);
}

TEST_F(StoreWindowTest, RenewalsGrowDearerForADayAndAnExtraCellStays) {
    start();
    open("productTg");
    EXPECT_EQ(pay("Store/refreshProductByGemsBtn"), 5);
    // The price is 5 times the number of the renewal that day, so the second costs 10 and a third
    // would cost 15.
    EXPECT_EQ(pay("Store/refreshProductByGemsBtn"), 10);
    EXPECT_EQ(pay("Store/CellNew/btn"), 30);
    EXPECT_EQ(stock().size(), 7u);
    // One extra slot is the most that can be bought, so the cell offering it disappears after the
    // first.
    EXPECT_FALSE(player.sees("Store/CellNew"));

    const auto sideShop = [] { return DB::StoreProduct().GetStoreProductInfo(BattleType::battleCopy1); };
    // Another board's shop gets a count of its own and is saved, so the restart finds it there.
    // That shop is not opened, yet the new day must clear its count too.
    sideShop()->GemsRefreshDayCount = 4;
    DB::StoreProduct().BattleStoreProducts.Save();
    restart(86'400);
    open("productTg");
    restart();
    // Two renewals were made the day before, so a count that was not reset would give 15 here.
    EXPECT_EQ(StoreProductModel::renewalPrice(), 5);
    EXPECT_EQ(sideShop()->GemsRefreshDayCount, 0);
}

TEST_F(StoreWindowTest, AnOpenStoreRestocksInTheEvening) {
    start();
    open("productTg");
    const auto before = stock();
    // From noon this leads to one minute before 19:00, when the stock must still be the same
    // cells. The next pause of a minute crosses the hour, and the timer then starts again from
    // almost 24 hours.
    game.pause(7 * 3600 - 60);
    game.wait(2);
    EXPECT_EQ(stock(), before);
    game.pause(60);
    game.wait(2);
    EXPECT_NE(stock(), before);
    EXPECT_TRUE(player.textOf("Store/productPage/tm").starts_with("23:59:"));
}

TEST_F(StoreWindowTest, TheEveningStockTakesTheWindowToItsOwnTab) {
    start();
    open("gemsTg");
    // The window stands on the Pay tab when 19:00 passes, and the new stock moves it to the
    // product page without a tap.
    game.pause(7 * 3600);
    game.wait(2);
    EXPECT_TRUE(player.sees("Store/productPage"));
    EXPECT_FALSE(player.sees("Store/scroll"));
    player.tap("Store/gemsTg");
    EXPECT_TRUE(player.sees("Store/scroll")) << "the Pay tab can be chosen again";
}

TEST_F(StoreWindowTest, WithoutOrdersTheShopDrawsOnTheBoardsLinesOrStaysEmpty) {
    start();
    // Orders are one source of what the shop offers. With them gone the board's lines must still
    // fill all six cells, each with a real product.
    DB::Order().getOrdersAll(BattleType::battle).clear();
    StoreProductModel::getNew(6);
    ASSERT_EQ(stock().size(), 6u);
    for (const auto& cell : stock()) EXPECT_NE(cell->productId, 0);

    DB::StoreProduct().ClearActiveBattleProducts();
    // With both sources empty the stock must be empty too. Cells without a product would give the
    // window nothing to sell.
    DB::Products().getCreateLines(BattleType::battle).clear();
    StoreProductModel::getNew(6);
    EXPECT_TRUE(stock().empty());
}

TEST_F(StoreWindowTest, AnExchangeTakesOneGeneratorOfTwo) {
    const ExchangeData offer = openExchangeOfTwo();
    ASSERT_EQ(offer.materialId, 143);

    // The desk may already hold the target product, so the exchange is measured as one more than
    // before.
    const int waiting = onDesk(offer.targetId);
    // Four gems for each level of the target: one of level 5 would cost 20.
    EXPECT_EQ(pay("Store/_buttonExchange"), 4 * DataCfg::GetProduct(offer.targetId)->level);
    EXPECT_EQ(GBattle::ActiveBattle()->productManager()->GetProductCount(143), 1);
    EXPECT_EQ(onDesk(offer.targetId), waiting + 1);
    // One generator is left where two are asked for, so the button has turned into the one that
    // cannot exchange, and tapping it is free.
    EXPECT_EQ(pay("Store/_buttonCantExchange"), 0);

    // Passes the time until the offers renew themselves. The single generator left does not make
    // up a pair, so no new offer can be drawn and the empty notice shows.
    game.pause(ExchangeManager::ins().AutoRefreshCd());
    game.wait(2);
    EXPECT_TRUE(player.sees("Store/_noItemsTips")) << "the offers were renewed";
}

TEST_F(StoreWindowTest, AnExchangeOutlastsACrash) {
    const ExchangeData offer = openExchangeOfTwo();
    const int waiting = onDesk(offer.targetId);
    // Saves the board while it still has both generators. After the exchange, discard() drops the
    // board's unsaved changes, so the restart loads this older state with the gems already paid.
    GBattle::ActiveBattle()->battleDataSaveRobot()->save();
    const int before = gems();
    player.tap("Store/_buttonExchange");
    // Two frames are enough for the payment, which is asserted below, and keep the crash close
    // behind it.
    game.frames(2);
    const int left = gems();
    ASSERT_LT(left, before);
    GBattle::ActiveBattle()->battleDataSaveRobot()->discard();
    restart();
    game.wait(1);
    EXPECT_EQ(gems(), left);
    // The saved board still had two generators. One must be taken and the target delivered after
    // loading, or the player would have paid for nothing or kept both.
    EXPECT_EQ(GBattle::ActiveBattle()->productManager()->GetProductCount(143), 1);
    EXPECT_EQ(onDesk(offer.targetId), waiting + 1);
}

TEST_F(StoreWindowTest, ABoughtSlotAddsAnOfferAndARenewalKeepsTheSchedule) {
    start();
    player.placeProduct(143, 4, 1);
    // Two different kinds, so that the bought slot can be filled with an offer whose material
    // differs from the first.
    player.placeProduct(144, 4, 2);
    open("exchangeToggle");
    // Noted before any renewal by hand. Renewals for gems or an ad must leave this time alone, or
    // they would put off the next free one.
    const int64_t schedule = DB::Exchange().LastAutoRefreshTime;
    EXPECT_EQ(player.findAll("Store/StoreExchangeItem").size(), 1u);
    EXPECT_EQ(pay("Store/_buttonBuySlot"), 30);
    const std::vector<ExchangeData> offers = DB::Exchange().GetDatas(BattleType::battle);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_NE(offers[0].materialId, offers[1].materialId);

    const int first = pay("Store/_buttonRefreshByGems");
    // The second renewal costs twice the first, while the one for an ad takes no gems. Both offers
    // remain after all three, so the bought slot is not lost by renewing.
    EXPECT_EQ(pay("Store/_buttonRefreshByGems"), 2 * first);
    EXPECT_EQ(pay("Store/_buttonRefreshByAd"), 0);
    EXPECT_EQ(player.findAll("Store/StoreExchangeItem").size(), 2u);
    EXPECT_EQ(DB::Exchange().LastAutoRefreshTime.Get(), schedule);
}

TEST_F(StoreWindowTest, ASaleAndItsUndoOutlastACrash) {
    start();
    const int before = gold();
    // Saves the board, selects the tile, presses the button and then throws away the board's
    // unsaved changes before restarting. The saved board is thus the one from before the press,
    // and whatever the press did must be made good from the other saved data.
    const auto crashAfter = [this](const std::string& button) {
        GBattle::ActiveBattle()->battleDataSaveRobot()->save();
        player.tap(player.tile(4, 1));
        player.tap(button);
        game.frames(2);
        GBattle::ActiveBattle()->battleDataSaveRobot()->discard();
        restart();
        game.wait(1);
    };
    const auto generators = [] { return GBattle::ActiveBattle()->productManager()->GetProductCount(143); };

    player.placeProduct(143, 4, 1);
    crashAfter("sell");
    EXPECT_GT(gold(), before);
    // The sale counts as a whole: gold was paid, the record for buying back exists, and the
    // generator that the saved board still had is gone.
    EXPECT_EQ(DB::Repo().GetRecordDatas(BattleType::battle).size(), 1u);
    EXPECT_EQ(generators(), 0);

    // A second generator is sold without a crash, so two records exist and the next save holds a
    // board without it. The recall must then survive the crash by bringing that generator back and
    // removing its own record, leaving the first sale's.
    player.placeProduct(143, 4, 1);
    player.tap(player.tile(4, 1));
    player.tap("sell");
    game.wait(1);
    crashAfter("recall");
    EXPECT_EQ(DB::Repo().GetRecordDatas(BattleType::battle).size(), 1u) << "the first sale's entry stays";
    EXPECT_EQ(generators(), 1);
}

TEST_F(StoreWindowTest, ASoldGeneratorIsBoughtBackOnceAndCannotAlsoBeRecalled) {
    start();
    player.placeProduct(143, 4, 1);
    player.tap(player.tile(4, 1));
    player.tap("sell");
    ASSERT_TRUE(player.sees("recall"));

    open("exchangeToggle");
    player.tap("Store/_toggleRepo");
    // Three times the repo cost of 15. The generator returns to the desk and not to its old tile,
    // so the desk is counted and not the board.
    EXPECT_EQ(pay("Store/_buttonBuy"), 45);
    EXPECT_EQ(onDesk(143), 1);
    EXPECT_FALSE(player.sees("Store/StoreRepoItem"));
    // The record and the recall button must both go. If either stayed, the same generator could be
    // brought back a second time.
    EXPECT_TRUE(DB::Repo().GetRecordDatas(BattleType::battle).empty());
    EXPECT_FALSE(player.sees("recall"));
}

// Each sale is paid by the store's rules before its flight is raised, and the flight only shows it: what flies is
// waiting for the desk already and nothing is owed.
TEST_F(StoreWindowTest, WhatTheStoreSellsIsPaidBeforeItFlies) {
    TestTables::patch("cfbt_reward", R"({"1": {"id": 1, "items": "4,25"}})");
    TestTables::replace(
        "cfbt_storesEnergy",
        R"([{"id": 1, "rewardId": 1, "buyPrice": "7", "buyType": 1, "dayBuyLimit": -1, "isShowStore": 1}])");
    start();
    player.placeProduct(143, 4, 1);
    player.placeProduct(143, 4, 2);
    // Enough gold for the gold cell that is looked up below, so its price does not matter.
    player.setItem(MyItemType::Gold, 100'000);
    std::vector<std::string> flights;
    EEvent::ins().On(EEventName::OnEconomyNews, Callback<const EconomyNews&>([&](const EconomyNews& news) {
                         if (news.kind != EconomyNews::Kind::BoughtFlies) return;
                         const RewardData& goods = news.rewards.at(0);
                         // The listener reads the desk's cache, the debts and the energy at the
                         // moment the flight is announced, so each line records whether payment
                         // had already been made.
                         const std::vector<int>& waiting = DB::Products().getDeskCache(BattleType::battle);
                         flights.push_back(fmt::format("{} x{} waiting {} owed {} energy {}", news.tag, goods.count,
                                                       std::ranges::count(waiting, goods.id),
                                                       DB::Store().OwedRewards.Count(), energy()));
                     }));

    open("productTg");
    game.wait(1);
    const auto cells = stock();
    const auto forGold = std::ranges::find_if(cells, [](const auto& cell) { return !cell->useAd && !cell->useGems; });
    ASSERT_NE(forGold, cells.end());
    const int sold = (*forGold)->productId;
    const int soldBefore = onDesk(sold);
    // The cell's place in the stock is used as its place on the screen, which holds because the
    // shop shows its stock in reading order.
    player.tap(productCell(forGold - cells.begin())->at("btn"));
    player.tap("Store/energyTg");
    game.wait(1);
    const int energyBefore = energy();
    player.tap("Store/item0/_buyBtn");
    player.tap("Store/exchangeToggle");
    game.wait(1);
    const int target = DB::Exchange().GetDatas(BattleType::battle).at(0).targetId;
    const int targetBefore = onDesk(target);
    player.tap("Store/_buttonExchange");
    game.wait(1);
    // Products read "waiting 1" because they are in the desk's cache before they fly. Energy is no
    // product, so it reads "waiting 0" and shows its payment in the energy figure, already up by
    // 25.
    EXPECT_EQ(flights, (std::vector<std::string>{
                           fmt::format("Shopping x1 waiting 1 owed 0 energy {}", energyBefore),
                           fmt::format("Shopping x25 waiting 0 owed 0 energy {}", energyBefore + 25),
                           fmt::format("Permutation x1 waiting 1 owed 0 energy {}", energyBefore + 25),
                       }));
    // After landing each product is on the desk once more than before, so the flight has not added
    // a second piece to the one already paid.
    EXPECT_EQ(onDesk(sold), soldBefore + 1);
    EXPECT_EQ(onDesk(target), targetBefore + 1);
}

}  // namespace
