/*
 * Plays the board together with the orders, the build tip and the bag around it, including a long
 * random run of presses and drags. The order helper inserts an order and waits for it to settle,
 * so a test can take its card from the order manager at once. Taps and drags start effects that
 * finish later, so the waits before the checks are part of each scenario.
 */
#include "BoardTest.h"
#include "board/rules/ProductTagManager.h"
#include "data/modules/board/Order.h"
#include "orders/OrderManager.h"
#include "orders/cards/OrderSpecial.h"
#include "platform/core/Random.h"
#include "platform/ui/Slider.h"
#include "shell/ui/GUIManager.h"

using namespace item;

// The board together with what stands on its counter.
class BoardStripTest : public BoardTest {
protected:
    std::shared_ptr<OrderData> order(std::vector<int> products, OrderType type = OrderType::Order) {
        const auto data = std::make_shared<OrderData>();
        // Each call lowers the counter, so the orders of a test get different ids: a counter of -5
        // gives -1005 and is left at -6.
        data->id = DB::Order().RandomOrderId-- - 1000;
        data->roleId = 17;
        data->type = type;
        data->spc_seconds = 3600;
        data->products = std::move(products);
        board().orderManager()->insertOrder(data);
        game.wait(1.5);
        return data;
    }
};

TEST_F(BoardStripTest, TheBellLetsAnOrderBeServedItemByItem) {
    start();
    put(bell, 0, 0);
    const auto data = order({egg + 2, egg + 3});
    put(egg + 2, 4, 3);
    EXPECT_EQ(tile(4, 3)->highlight(), MapTile::Highlight::Order);
    tap(0, 0, 2);
    game.wait(1.5);
    EXPECT_EQ(count(bell), 0);

    // The order wants egg + 2 and egg + 3, but just the first is on the board; this step takes it
    // and notes it as 1 submitted.
    board().orderManager()->orders.at(data->id)->submitByStep();
    game.wait(0.7);
    EXPECT_EQ(std::pair(count(egg + 2), data->submitProducts.valueOr(egg + 2)), std::pair(0, 1));
}

TEST_F(BoardStripTest, ALollipopWaitsForAnImpatientCustomer) {
    start();
    put(lollipop, 0, 0);
    tap(0, 0, 2);
    EXPECT_EQ(count(lollipop), 1);
    // Nor is it used up on a customer who waits for a place.
    const auto queued = std::make_shared<OrderData>();
    queued->type = OrderType::OrderSpecial;
    // Goes into the records without insertOrder, so there is an order but no card on the counter
    // to give the lollipop to.
    DB::Order().addOrders(BattleType::battle, {queued}, false);
    tap(0, 0);
    EXPECT_EQ(count(lollipop), 1);
    DB::Order().finishOrder(BattleType::battle, queued->id);

    const auto data = order({egg + 2}, OrderType::OrderSpecial);
    const auto card = board().orderManager()->orders.at(data->id).as<OrderSpecial>();
    // Makes room for the gift, which is half of maxTime. With 3600 as the maximum, 1200 seconds
    // remain and rise to 3000, while the bar goes up by 0.5 from a third.
    card->addSpcTime(-2400);
    const auto before = data->spc_seconds;
    const auto bar = [&] { return card->node()->findBelow("pro")->get<Slider>()->value(); };
    const float shown = bar();
    tap(0, 0);
    game.wait(0.6);
    EXPECT_NEAR(bar(), shown, 0.01f) << "the time shows when the trail arrives";
    game.wait(0.9);
    EXPECT_EQ(count(lollipop), 0);
    EXPECT_NEAR(data->spc_seconds - before, card->maxTime / 2, 4);
    EXPECT_NEAR(bar(), shown + 0.5f, 0.01f);

    // Quitting while the trail flies loses neither the time nor the lollipop.
    put(lollipop, 0, 0);
    card->addSpcTime(-2400);
    const auto early = data->spc_seconds;
    const float half = card->maxTime / 2;
    tap(0, 0, 2);
    // The trail is still under way at 0.3 seconds, so the time must be on record from the moment
    // of use and not from the arrival.
    game.wait(0.3);
    game.restart();
    const auto saved = DB::Order().getOrdersByType(BattleType::battle, OrderType::OrderSpecial).at(0);
    EXPECT_NEAR(saved->spc_seconds - early, half, 4);
    EXPECT_EQ(count(lollipop), 0);
}

TEST_F(BoardStripTest, TheBuildTipFollowsTheGoldAndLeadsToTheSteps) {
    start();
    player.setItem(MyItemType::Gold, 0);
    game.wait(1.5);
    EXPECT_FALSE(player.sees("buildTip"));

    // The last of these comes while it is shrinking.
    for (const int gold : {5000, 0, 5000}) player.setItem(MyItemType::Gold, gold);
    give(egg, ProductPutState::Desk);
    game.wait(1);
    EXPECT_LT(player.at("desk")->canvasRect().max.x, player.at("buildTip")->canvasRect().min.x);
    player.tap("buildTip/btn");
    player.waitFor("AreasTaskPanel");
    EXPECT_TRUE(BaseLayer::IsLayer(MainLayerTypes::Home));
}

TEST_F(BoardStripTest, TheBuildTipAndThreeCustomersFitOnTheCounter) {
    TestTables::setConstants(R"({"orderMaxCount": 3})");
    start();
    // The first day's guest leaves, and the three of the next day come.
    board().orderManager()->removeAllOrder(false);
    game.wait(1.5);
    player.setItem(MyItemType::Gold, 5000);
    game.wait(1.5);
    ASSERT_TRUE(player.sees("buildTip"));
    ASSERT_EQ(board().orderManager()->getOrderRoles().size(), 3u);
    const Rect counter = player.at("orderGrid")->canvasRect();
    for (const auto& [id, card] : board().orderManager()->getOrderRoles()) {
        EXPECT_LE(card->node()->findBelow("rewards")->canvasRect().max.x, counter.max.x) << "order " << id;
    }
}

TEST_F(BoardStripTest, AStuckBoardPointsAtTheBag) {
    start();
    fillBoard();
    game.wait(5);
    EXPECT_TRUE(player.sees("bagAnim"));
    // Moving an item into the bag frees a tile, so the board is no longer stuck.
    player.drag(player.tile(7, 0), player.pointOf("bagBtn"));
    game.wait(4);
    EXPECT_FALSE(player.sees("bagAnim"));
}

TEST_F(BoardStripTest, HastyPlayLeavesEveryItemOnItsOwnTileAndInTheCount) {
    TestTables::setConstants(
        R"({"productBubbleStartLevel": 1, "productBubbleProbability1": "1,4_50", "productBubbleCd": "1,3"})");
    start();
    // A fixed seed gives the same sequence of random numbers in each run, so a failure can be
    // replayed.
    Random dice(7);
    const auto anyTile = [&] {
        return player.tile(dice.range(0, 4), dice.range(0, 4)) + Vec2(dice.range(-45.f, 45.f));
    };
    const std::vector ids{wheat, wheat, wheat + 1, wheat + 1, coin,  basket, autoMaker,
                          purse, knife, timer,     wildcard,  block, broom};

    for (int move = 0; move < 400; ++move) {
        while (!GUIManager::popIsEmpty()) player.back();
        if (move % 3 == 0) put(dice.pick(ids), dice.range(0, 4), dice.range(0, 4));
        // Moves divisible by 17, from 0 on, end at the bag. Of the others, odd ones release where
        // they pressed and even ones drag to a random tile.
        const Vec2 from = anyTile(), to = move % 17 == 0 ? player.pointOf("bagBtn") : move % 2 ? from : anyTile();
        for (int twice = 0; twice < 2; ++twice) {
            Input::press(from);
            Input::move(to);
            // With at most 3 frames held and 4 between, a gesture can start while the effects of
            // the last one still run.
            game.frames(dice.range(0, 3));
            Input::release(to);
            game.frames(dice.range(1, 4));
        }
    }
    game.wait(4);

    std::map<int, int> open;
    for (const auto& product : board().productManager()->products()) {
        if (product->place() != ProductPutState::Map) continue;
        ASSERT_EQ(tile(product->data()->row, product->data()->col)->product, product);
        // Adds 0 or 1, so an id whose items are all closed is still compared, with 0. Blocks are
        // left out of the count even when open.
        open[product->id()] += product->state() == ProductState::Open && product->id() != block;
    }
    for (const auto& [id, number] : open) EXPECT_EQ(board().productTagManager()->productsMapHas(id), number) << id;
}

TEST_F(BoardStripTest, AMergeBringsItsSideItemAndABubbleTowardsAnOrder) {
    TestTables::patch("cfbt_product_battle", R"({"1022": {"mergeCreate": 11}})");
    TestTables::setConstants(R"({"productBubbleStartLevel": 1, "productBubbleProbability1": "1,4_100",
                                 "bubbleProductByOrderStartLevel": 1, "bubbleProductPercentMin": 0})");
    start();
    order({egg + 4});
    put(egg, 0, 0), put(egg, 4, 3);
    drag(0, 0, 4, 3);
    // The drop on 4, 3 merges two eggs. The patched row for 1022 adds the coin, one bubble holds
    // another egg + 1 and the other egg + 3, one step below the ordered egg + 4.
    EXPECT_EQ(std::tuple(idAt(3, 3), idAt(4, 2), idAt(4, 4)), std::tuple(coin, egg + 1, egg + 3));
    EXPECT_TRUE(at(4, 2).isBubble() && at(4, 4).isBubble());
}
