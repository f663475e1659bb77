/*
 * Plays games on the strip of order cards and checks how cards are filled in, sorted, served, sent
 * away, paid and kept over a restart. A test sets its tables and constants first, then start()
 * begins the game with them, and then products are placed and buttons tapped, or a card is called
 * directly. Results are read back as gold, gems, products on the board and the keys of
 * strip().orders, which are the order ids. A restart in mid-test tells what was saved from what
 * was only shown. Scripted orders get the ids 1, 2 and so on as listed, and a | joins the products
 * of one order.
 */
#include "board/items/Product.h"
#include "board/save/BattleDataSaveRobot.h"
#include "data/modules/board/Products.h"
#include "data/player/Store.h"
#include "framework/events/EEvent.h"
#include "framework/widgets/CustomGrid.h"
#include "framework/widgets/MyButton.h"
#include "orders/OrderDirectBuyManager.h"
#include "orders/OrderFixture.h"
#include "orders/OrderGenerateManager.h"
#include "orders/OrderNews.h"
#include "orders/cards/OrderLeave.h"
#include "platform/ui/ScrollView.h"
#include "server/LocalServer.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/tutorial/TeacherPanel.h"

class StripTest : public OrderFixture {
protected:
    // Whose ad pays 60 gold.
    void startWithAnAdOrder() {
        makeEveryDayRandom(2);
        // A percentage above 100 leaves the ad order nothing to chance, as the tests that start
        // here need one on show.
        TestTables::setConstants(R"({"adOrderStartLevel": 1, "orderAdPercent": 101})");
        TestTables::patch("cfbt_reward", R"({"601": {"items": "1,60", "products": ""}})");
        game.vendors.ads.script = LocalAds::Script::Watch;
        start();
    }
};

TEST_F(StripTest, ServingTheLastOrderPaysItAndBeginsTheNextDay) {
    scriptFirstDay({"1003"});
    start();
    place({1002, 1002});
    EXPECT_FALSE(player.sees("goBtn"));

    // Dragging one 1002 onto the other merges them into the 1003 that the order asks for; only
    // then can the card be served.
    player.drag(player.tile(0, 0), player.tile(0, 1));
    EXPECT_TRUE(player.sees("cell/has1"));
    player.tap("goBtn");
    game.wait(2);

    EXPECT_EQ(gold(), 30);
    EXPECT_EQ(onBoard(1003), 0);
    EXPECT_EQ(player.textOf("TopBar/dayTxt"), "2");
    // Order 1 is gone and the next day's card stands alone, so serving the last order also filled
    // the strip again.
    EXPECT_EQ(strip().orders.keys(), std::vector{99});
}

TEST_F(StripTest, ARandomDayIsKeptOverARestartAndToppedUp) {
    makeEveryDayRandom(6);
    // Day 1 has this one order, so serving it below begins the first random day, whose four cards
    // describe() then reads.
    TestTables::replace("cfbt_order",
                        R"([{"id": 1, "day": 1, "type": 1, "roleId": 2, "quality": 1, "products": "1002"}])");
    start();
    serve(cards().front());
    // Puts role, products and rewards into text, so that cards can be compared by value after a
    // restart has built new ones. The lines follow the order of the cards, so a changed order
    // counts as a difference too.
    const auto describe = [] {
        std::vector<std::string> lines;
        for (const auto& card : cards()) {
            const OrderData& order = *card->data;
            lines.push_back(fmt::format("{} {} {}", order.roleId, fmt::join(order.products, ","),
                                        RewardDataListExtend::ToRewardLogString(order.rewardDatas.value())));
        }
        return lines;
    };
    const auto before = describe();
    ASSERT_EQ(before.size(), 4u);
    for (const auto& card : cards()) EXPECT_TRUE(OrderUtils::isCanFinish(mainBoard, *card->data));

    game.restart();
    EXPECT_EQ(describe(), before);

    serve(cards().back());
    // Four cards stand again although one was served, so another took its place. Four saved orders
    // show that the served one left the save as well.
    EXPECT_EQ(cards().size(), 4u);
    EXPECT_EQ(DB::Order().GetDayOrderCount(mainBoard), 1);
    EXPECT_EQ(DB::Order().getOrdersAll(mainBoard).size(), 4u);
}

TEST_F(StripTest, TablesThatGiveNoOrderEndInAnError) {
    makeEveryDayRandom(6);
    TestTables::replace("cfbt_orderRolesProducts", "[]");
    player.startSeasoned();
    EXPECT_TRUE(strip().orders.empty());
    // An empty strip must not pass for a day that has been served, or the days would run on by
    // themselves with nothing to serve.
    EXPECT_LE(day(), 2);

    // Starting the game may have logged the same error, so the log is emptied first: the count of
    // 1 belongs to this one refresh.
    Log::clear();
    strip().orderRefresh();
    EXPECT_EQ(Log::count("no order of day"), 1);
}

TEST_F(StripTest, TheCardNearestToBeingServedStandsFirstAndTheStripScrolls) {
    scriptFirstDay({"1006", "1007", "1004|1008", "1005"});
    start();
    // Reads the ids from the cells of the grid as they stand there, since the order on screen is
    // what is tested. Cells that hold no card are left out.
    const auto standing = [] {
        std::vector<int> ids;
        for (const auto& cell : GBattle::ActiveBattle()->orderGrid()->gridItems) {
            if (const auto card = cell->node()->get<OrderBase>()) ids.push_back(card->data->id);
        }
        return ids;
    };
    EXPECT_EQ(standing(), (std::vector{1, 2, 3, 4}));
    // Order 4 now has its only product and goes first, order 3 has one of its two and goes second.
    // Orders 1 and 2 have nothing and keep their places relative to each other, which gives 4, 3,
    // 1, 2.
    place({1004, 1005});
    game.wait(1);
    EXPECT_EQ(standing(), (std::vector{4, 3, 1, 2}));

    // After the sorting, order 2 is the last card and lies outside the view. The grip is the
    // middle of the card before it, taken once, so the wheel later turns at the same point
    // although the cards have moved.
    const Ref<OrderBase> last = strip().orders.at(2);
    const Vec2 middle = strip().orders.at(1)->node()->canvasRect().center();
    EXPECT_FALSE(last->isInScene());
    player.drag(middle, middle - Vec2(250, 0));
    game.wait(1);
    EXPECT_TRUE(last->isInScene());
    player.wheel(middle, 10);
    game.wait(1);
    EXPECT_FALSE(last->isInScene());
}

TEST_F(StripTest, SendingAwayCostsGemsOnceAndPaysNothing) {
    scriptFirstDay({"1003", "1004"});
    TestTables::setConstants(R"({"orderCanLeaveLevel": 1, "orderLeavePrice": 5})");
    start();
    const Ref<OrderBase> card = cards().front();
    tapOn(card, "openBtn");
    player.tap(player.tile(5, 5));
    game.wait(0.3);
    EXPECT_FALSE(card->orderLeave->isOpen());

    tapOn(card, "openBtn");
    // The button is held on to because the second click is raised on it directly, without a tap on
    // the screen. Both clicks come before the game goes on, and the price of 5 must leave the 100
    // gems only once: 95, not 90.
    const Ref<Button> buy = player.at("orderLeave/buyBtn")->get<Button>();
    player.tap(buy->node());
    buy->raiseClick();
    game.wait(1);
    EXPECT_EQ(gems(), 95);
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(strip().orders.keys(), std::vector{2});
}

// The send-away guide waits behind the dialogs; by the time it shows, the strip may have scrolled its card away.
TEST_F(StripTest, TheSendAwayGuideBringsItsCardBackIntoView) {
    makeEveryDayRandom(6);
    // The game asks for it of itself once the strip is filled; here it is asked for at the chosen moment.
    TestTables::replace("cf_teacher", R"([{"id": 261, "type": 261, "maxTriggerLevel": 999, "msg": "Send"}])");
    TestTables::setConstants(R"({"orderCanLeaveLevel": 1})");
    start();
    // Guides on this list count as shown. Without taking 261 off it and restarting, the guide
    // asked for below would not be due.
    DB::User().FinishTeacherIds.Remove(261);
    game.restart();
    const Ref<Node> button = cards().front()->orderLeave->openBtn()->node();
    const Ref<ScrollView> list = button->getInParents<ScrollView>();
    ASSERT_TRUE(TeacherManager::ins().checkSpecial(TeacherType::TowerOpen, button));
    list->setOffset(list->maxOffset());
    // Makes sure that the button really is out of view while the guide waits; otherwise the check
    // after it shows would prove nothing.
    ASSERT_FALSE(list->node()->canvasRect().contains(button->canvasRect().center()));

    ASSERT_TRUE(player.waitFor("TeacherPanel"));
    EXPECT_TRUE(list->node()->canvasRect().contains(button->canvasRect().center()));
    // The guide has to stay up after the strip has moved under it, not just appear for a moment.
    game.wait(2);
    EXPECT_TRUE(TeacherPanel::ins());
}

TEST_F(StripTest, AnOrderIsPaidOnceOrTakesNothing) {
    scriptFirstDay({"1003|1003|1004", "1005"});
    start();
    const Ref<Order> card = cards().front().as<Order>();
    // One 1003 is lacking, so submitting must leave both products where they are and pay nothing:
    // an order takes all that it needs or none.
    place({1003, 1004});
    card->submit();
    game.wait(1);
    EXPECT_EQ(onBoard(1003) + onBoard(1004), 2);
    EXPECT_EQ(gold(), 0);

    // Placing again replaces what lay on the board, so six products lie there now. The order takes
    // three of them, and three are left for the count below.
    place({1003, 1004, 1003, 1003, 1003, 1004});
    card->submit();
    // Submitting again and sending away both reach a card that is already being served; neither
    // may pay or take products a second time.
    card->submit();
    card->leave();
    ASSERT_TRUE(game.waitUntil([] { return !strip().orders.contains(1); }));
    // Gold and products are counted after a restart, so a second payment that went only into the
    // save would show as well.
    game.restart();
    game.wait(1);
    EXPECT_EQ(gold(), 30);
    EXPECT_EQ(onBoard(1003) + onBoard(1004), 3);
    EXPECT_EQ(strip().orders.keys(), std::vector{2});
}

// The card pays as it is served, and its flights only show what was paid.
TEST_F(StripTest, ACardPaysBeforeItsRewardsFly) {
    scriptFirstDay({"1003"});
    start();
    cards().front()->data->rewardDatas = {RewardData().setMyItem(MyItemType::Gold, 30),
                                          RewardData().setProduct(1005, 2)};
    // Holds, for each flight as it is announced, the gold and the number of products saved on the
    // board at that moment.
    std::vector<std::pair<int, size_t>> paidAsTheyFly;
    EEvent::ins().On(EEventName::OnOrderNews, Callback<const OrderNews&>([&](const OrderNews& news) {
                         if (news.kind != OrderNews::Kind::RewardFlies) return;
                         paidAsTheyFly.emplace_back(gold(), DB::Products().getDeskCache(mainBoard).size());
                     }));
    serve(cards().front());
    // One entry for each of the two rewards. The gold is there when the first flight is announced,
    // and both 1005 are saved when the second is, so a game that ended in mid-flight would lose
    // neither.
    EXPECT_EQ(paidAsTheyFly, (std::vector<std::pair<int, size_t>>{{30, 0}, {30, 2}}));
    EXPECT_EQ(gold(), 30);
    const auto& desk = GBattle::ActiveBattle()->desk().products();
    EXPECT_EQ(std::ranges::count_if(desk, [](const auto& item) { return item->id() == 1005; }), 2);
    // With room on the board, nothing may be left owing, or it would be handed out once more
    // later.
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 0);
}

TEST_F(StripTest, ACardWithNothingToFlyStillCloses) {
    scriptFirstDay({"1003", "1004"});
    start();
    cards()[0]->data->rewardDatas->clear();
    cards()[1]->data->rewardDatas = {RewardData().setMyItem(MyItemType::Slot, 1)};
    for (const auto& card : cards()) serve(card);
    // The day moves on only when its last order is gone, so reaching day 2 shows that both cards
    // closed without a flight to wait for.
    EXPECT_EQ(day(), 2);
}

TEST_F(StripTest, GemsThatTheServerCannotConfirmCloseTheCardAndArePaidLater) {
    scriptFirstDay({"1003"});
    start();
    cards().front()->data->rewardDatas = {RewardData().setMyItem(MyItemType::Gems, 3)};
    // The server has to be gone before the card is served, so that the 3 gems cannot be confirmed.
    // The count stays at 100 until then.
    game.server().stop();
    serve(cards().front());
    EXPECT_EQ(gems(), 100);

    game.server().start();
    game.restart();
    // Nothing is served again here: the 3 gems come by themselves once a restarted game reaches
    // the server.
    game.wait(15);
    EXPECT_EQ(gems(), 103);
}

TEST_F(StripTest, StepsAreSavedAndNotTakenAgain) {
    scriptFirstDay({"1003|1003|1004"});
    start();
    cards().front()->setSubmitByStep();
    place({1003});
    player.tap("stepBtn");
    game.wait(1);
    game.restart();
    EXPECT_EQ(player.textOf("Order/step"), "1/3");

    place({1003, 1004, 1003});
    player.tap("goBtn");
    game.wait(2);
    EXPECT_EQ(gold(), 30);
    // The first 1003 was handed in before the restart, so the order needs only one more and the
    // 1004, and one 1003 of the three stays. Had the step been forgotten, all three would be taken
    // and none left.
    EXPECT_EQ(onBoard(1003), 1);
}

TEST_F(StripTest, ACrashDoesNotGiveBackWhatWasHandedIn) {
    scriptFirstDay({"1002|1003", "1004|1005"});
    start();
    place({1002, 1003, 1004});
    // Saves the board as it is before the tap, and drops what the save robot holds afterwards, so
    // the restart cannot write the later board as a quit would. What was handed in must then be
    // known from the order's side.
    const auto crashAfter = [this](const Ref<OrderBase>& card, std::string_view button) {
        GBattle::ActiveBattle()->battleDataSaveRobot()->save();
        tapOn(card, button);
        game.wait(1);
        GBattle::ActiveBattle()->battleDataSaveRobot()->discard();
        game.restart();
        game.wait(1);
    };

    crashAfter(cards().front(), "goBtn");
    EXPECT_EQ(gold(), 30);
    EXPECT_EQ(onBoard(1002) + onBoard(1003), 0);

    // The first order is gone, so the front card is now 1004|1005. With only the 1004 there it can
    // take a step but not be served.
    cards().front()->setSubmitByStep();
    crashAfter(cards().front(), "stepBtn");
    EXPECT_EQ(cards().front()->data->submitProducts.valueOr(1004), 1);
    EXPECT_EQ(onBoard(1004), 0);
}

// However a game ends while items fly to a card, a restart has each of them on the board or handed in, once.
TEST_F(StripTest, AStepEndedMidFlightNeitherLosesNorDoublesItsItems) {
    const std::vector<std::pair<bool, double>> ends = {{false, 0.3}, {false, 0.62}, {true, 0.62}, {true, 0.68}};
    // One order for each way to end. The 1003 is never placed, so a card takes its 1002 and stays
    // on the strip, where handedIn() can count it.
    scriptFirstDay(std::vector<std::string>(ends.size(), "1002|1003"));
    start();
    const auto handedIn = [] {
        int count = 0;
        for (const auto& card : cards()) count += card->data->submitProducts.valueOr(1002);
        return count;
    };
    for (int i = 0; const auto& [isCrash, seconds] : ends) {
        SCOPED_TRACE(fmt::format("{} after {} s", isCrash ? "a crash" : "a quit", seconds));
        // Counting up first makes i the id of this round's card, the place of its product and the
        // number of 1002 put down so far.
        const Ref<OrderBase> card = strip().orders.at(++i);
        card->setSubmitByStep();
        player.placeProduct(1002, 1, i);
        // The new product is in the saved board before it flies, so a crash has it to fall back
        // on.
        GBattle::ActiveBattle()->battleDataSaveRobot()->save();
        card->submitByStep();
        game.wait(seconds);
        if (isCrash) GBattle::ActiveBattle()->battleDataSaveRobot()->discard();
        game.restart();
        game.wait(1);
        // After round 3, say, three 1002 exist between board and cards: fewer means that one was
        // lost, more that one came back although it was handed in.
        EXPECT_EQ(onBoard(1002) + handedIn(), i);
    }
}

TEST_F(StripTest, AnInsertedOrderShowsOnAFullStripEvenWithTheIdZero) {
    scriptFirstDay({"1003", "1004", "1005", "1006", "1007"});
    start();
    GBattle::ActiveBattle()->orderGenerateManager()->insertCustomOrder({1002}, 0);
    EXPECT_EQ(strip().orders.keys(), (std::vector{1, 2, 3, 4, 0}));

    // A restart keeps every customer who was on show; the fifth of the day still waits.
    game.restart();
    const auto shown = strip().orders.keys();
    // Compared as sets, since the cards may stand in another order after the restart.
    EXPECT_EQ(std::set(shown.begin(), shown.end()), (std::set{0, 1, 2, 3, 4}));
    serve(Ref(strip().orders.at(0)));
    // Serving the inserted order leaves four cards, which is a full strip, so order 5 goes on
    // waiting. Only when order 1 goes as well does a place come free for it.
    EXPECT_EQ(strip().orders.keys(), (std::vector{1, 2, 3, 4}));
    serve(Ref(strip().orders.at(1)));
    EXPECT_TRUE(strip().orders.contains(5));
}

TEST_F(StripTest, AnInsertedOrderShowsBehindOneThatWaits) {
    scriptFirstDay({"1003", "1004", "1005", "1006"});
    start();
    const auto waiting = OrderUtils::newOrder(OrderType::Order);
    waiting->roleId = 2;
    waiting->products = {1007};
    waiting->_sort_id = 2;
    DB::Order().addOrders(mainBoard, {waiting});
    strip().orderRefresh();
    // Four cards already fill the strip, so the added order waits. The test means nothing unless
    // this holds before the insertion.
    ASSERT_FALSE(strip().orders.contains(waiting->id));

    GBattle::ActiveBattle()->orderGenerateManager()->insertCustomOrder({1002}, 0);
    EXPECT_EQ(strip().orders.size(), 5u);
    EXPECT_FALSE(strip().orders.contains(waiting->id));
}

TEST_F(StripTest, ClearOrdersAskForWhatLiesOnAStuckBoard) {
    scriptFirstDay({"1009"});
    TestTables::setConstants(R"({"clearOrderStartLevel": 1, "clearOrderShowCount": 2, "bagSlotStart": 0})");
    start();
    place({1002, 1003, 1004, 1005});
    GBattle::ActiveBattle()->orderGenerateManager()->insertClearOrder(true);
    // The scripted order and two clear orders. The four products on the board are split into three
    // and one, so the two cards together ask for just what lies there.
    ASSERT_EQ(cards().size(), 3u);
    EXPECT_EQ(cards()[1]->data->products.size(), 3u);
    EXPECT_EQ(cards()[2]->data->products.size(), 1u);
    EXPECT_TRUE(cards()[1]->canSubmit && cards()[2]->canSubmit);
}

TEST_F(StripTest, AnAdOrderPaysThroughItsAdAndIsNeverSaved) {
    startWithAnAdOrder();
    ASSERT_EQ(cards(OrderType::OrderAd).size(), 1u);
    EXPECT_TRUE(DB::Order().getOrdersByType(mainBoard, OrderType::OrderAd).empty());

    player.tap("OrderAd/adBtn");
    player.waitFor("RewardPop");
    EXPECT_EQ(gold(), 60);
    EXPECT_TRUE(cards(OrderType::OrderAd).empty());
}

TEST_F(StripTest, AnAdOrderQuitWhileItShrinksPaysOnce) {
    startWithAnAdOrder();
    player.tap("OrderAd/adBtn");
    game.wait(0.1);
    // Quitting must come before the payment, or the restart would have nothing left to settle. As
    // ad orders are not among the saved orders, the payment has to be remembered apart from them.
    ASSERT_EQ(gold(), 0) << "paid before the card has shrunk away";
    game.restart();
    game.wait(2);
    EXPECT_EQ(gold(), 60);
    // A second restart must find the payment settled, and not pay the 60 again.
    game.restart();
    game.wait(2);
    EXPECT_EQ(gold(), 60);
}

TEST_F(StripTest, TheOneMissingProductCanBeBought) {
    scriptFirstDay({"1003|1006"});
    TestTables::replace("cfbt_orderDirectBuy",
                        R"([{"id": 1, "showRate": 1, "durationTime": 60, "productRate": "1|0.5"}])");
    start();
    place({1006});
    EXPECT_FALSE(player.sees("DirectBuyTipsAnim")) << "too low in its line";
    // This replaces the 1006, so now the 1006 is the one missing product, and it stands high
    // enough to be offered.
    place({1003});
    EXPECT_TRUE(player.sees("DirectBuyTipsAnim"));
    game.restart(10);
    game.wait(1);
    EXPECT_TRUE(player.sees("DirectBuyTipsAnim"));

    player.tap(player.at("cell/directBuy")->parent());
    player.tap("ProductMergeInfo/directBuy/payBtn");
    game.wait(1);
    // Only that gems were spent is checked, not the price. The bought 1006 completes the order
    // beside the 1003 on the board.
    EXPECT_LT(gems(), 100);
    EXPECT_FALSE(player.sees("DirectBuyTipsAnim"));
    EXPECT_TRUE(cards().front()->canSubmit);
}

TEST_F(StripTest, AnOfferRunsOutAndAnEmptyTableMakesNone) {
    scriptFirstDay({"1003|1006"});
    TestTables::replace("cfbt_orderDirectBuy",
                        R"([{"id": 1, "showRate": 1, "durationTime": 60, "productRate": "0|1"}])");
    start();
    place({1003});
    // One second more than the offer's 60. The game then runs on for a moment so that it can
    // notice that the time is up.
    game.pause(61);
    game.wait(1.5);
    EXPECT_FALSE(player.sees("DirectBuyTipsAnim"));

    TestTables::replace("cfbt_orderDirectBuy", "[]");
    // The 1003 still lies there and the 1006 is still missing, so the refresh has a reason to look
    // for an offer but no row to take one from.
    strip().refreshOrderState();
    EXPECT_FALSE(OrderDirectBuyManager::Instance().IsHitDirectBuy());
}
