/*
 * Follows a special customer's order to its end: served, kept for gems or an ad when time runs
 * out, let go, or followed by another that is bought. The constructor makes one honest customer
 * with a 30 minute timer, and setCustomer(true), called before start(), makes it a thief. Pauses
 * and restarts pass the time that the timer counts, and special() fetches the card anew after
 * them.
 */
#include "board/save/BattleDataSaveRobot.h"
#include "orders/OrderFixture.h"
#include "orders/cards/OrderSpecial.h"
#include "orders/special/screens/OrderSpecialReset.h"
#include "shell/dialogs/PopOk.h"
#include "shell/ui/GUIManager.h"

class SpecialOrderTest : public OrderFixture {
protected:
    SpecialOrderTest() {
        scriptFirstDay({"1009"});
        // Keeping the customer costs 10 at first and at most 15. A further order costs 20 plus
        // steps of 10, which gives the 30 and 40 seen below. Each thief pair has equal ends, so
        // the amounts stolen do not vary.
        TestTables::setConstants(R"({"orderSpecialShowLevel": 1, "orderSpecialDayCount": 1, "orderSpecialResetCost": 10,
            "orderSpecialResetMaxCost": 15, "orderOtherGemBasicPrice": 20, "orderOtherGemPriceFactor": 10,
            "thiefOrderStoleCount": [3, 3], "thiefOrderStoleGolds": [40, 40], "thiefOrderStoleGems": [2, 2]})");
        TestTables::patch("cfbt_reward",
                          R"({"401": {"products": "", "items": "3,1"}, "402": {"products": "", "items": "3,2"},
            "403": {"products": "", "items": "3,3"}})");
        setCustomer(false);
    }

    static void setCustomer(bool isThief) {
        // The prize follows the minutes left: above 20 it is reward 401, between 20 and 10 it is
        // 402, and below 10 it is 403. The int makes the format write 1 or 0 instead of true or
        // false.
        TestTables::replace("cfbt_orderSpecial",
                            fmt::format(R"([{{"id": 17, "isThief": {}, "timeMin": 30, "stateTime": "20|10|0",
            "gearRewardId1": "401,1", "gearRewardId2": "402,1", "gearRewardId3": "403,1"}}])",
                                        int{isThief}));
    }

    static Ref<OrderSpecial> special() { return cards(OrderType::OrderSpecial).at(0).as<OrderSpecial>(); }
    static int64_t secondsLeft() { return special()->data->spc_seconds; }

    void runOut() {
        game.pause(1800);
        player.waitFor("OrderSpecialReset");
    }
};

TEST_F(SpecialOrderTest, KeepingTheCustomerRefillsTheTimerAndGetsDearer) {
    start();
    for (const int gemsAfter : {90, 75}) {
        runOut();
        player.tap("OrderSpecialReset/buyBtn");
        game.wait(1);
        EXPECT_EQ(gems(), gemsAfter);
        EXPECT_NEAR(secondsLeft(), 1799, 1);
    }
}

TEST_F(SpecialOrderTest, AReadyOrderKeepsItsTimeAndItsMoodsPrizeOverARestart) {
    start();
    place(special()->data->products);
    const int64_t frozen = secondsLeft();
    game.wait(3);
    // The 5000 seconds away exceed the whole timer of 1800, so the order lasts only because being
    // ready stops its clock.
    game.restart(5000);
    game.wait(2);
    EXPECT_NEAR(secondsLeft(), frozen, 2);
    EXPECT_EQ(special()->data->_rewardId, 401);

    const int stars = DB::User().getItem(MyItemType::Star);
    // Read before serving, which closes the card. start() left no gold, so the price is all the
    // player has afterwards.
    const int price = special()->data->rewardDatas->front().count;
    tapOn(special(), "goBtn");
    game.wait(2);
    EXPECT_EQ(gold(), price);
    EXPECT_EQ(DB::User().getItem(MyItemType::Star), stars + 1);
}

TEST_F(SpecialOrderTest, TimeAwayCountsAndTheMoodChoosesThePrize) {
    start();
    game.restart(700);
    game.wait(1);
    // 1800 less 700 is 1100, and the margin covers the seconds played. That is about 18 minutes,
    // so the prize is 402.
    EXPECT_NEAR(secondsLeft(), 1095, 6);
    place(special()->data->products);
    EXPECT_EQ(special()->data->_rewardId, 402);

    // Product 0 empties the first cell, so the order is no longer ready and its clock runs again:
    // 1095 - 600 leaves about 495 seconds, under 10 minutes.
    place({0});
    game.pause(600);
    place(special()->data->products);
    EXPECT_EQ(special()->data->_rewardId, 403);
}

TEST_F(SpecialOrderTest, AThiefTakesWhatWasListedOnce) {
    setCustomer(true);
    start();
    player.setItem(MyItemType::Gold, 100);
    place({1001, 1001});
    runOut();
    EXPECT_TRUE(player.reads("x40"));

    player.tap("OrderSpecialReset/letGoBtn");
    // Going back after letting the thief go must not count as a second answer: 40 gold, 2 gems and
    // one of the two items go once.
    player.back();
    game.wait(2);
    EXPECT_EQ(gold(), 60);
    EXPECT_EQ(gems(), 98);
    EXPECT_EQ(onBoard(1001), 1);
    EXPECT_TRUE(cards(OrderType::OrderSpecial).empty());

    // This plays a crash: the board must come back from what was saved when the thief left.
    GBattle::ActiveBattle()->battleDataSaveRobot()->discard();
    game.restart();
    game.wait(1);
    EXPECT_EQ(onBoard(1001), 1) << "a crash gave back the stolen item";
}

TEST_F(SpecialOrderTest, ATapWhileTheThiefsDialogRisesLetsNobodyGo) {
    setCustomer(true);
    start();
    player.setItem(MyItemType::Gold, 100);
    game.pause(1800);
    const Ref<Node> letGo = player.waitFor("OrderSpecialReset/letGoBtn");
    // The tap goes to the button's place on the screen as soon as the button exists, before the
    // dialog has come to rest.
    player.tap(letGo->canvasRect().center());
    game.wait(1);
    EXPECT_TRUE(player.sees("OrderSpecialReset"));
    EXPECT_EQ(gold(), 100);
    EXPECT_EQ(gems(), 100);

    player.tap("OrderSpecialReset/letGoBtn");
    game.wait(2);
    EXPECT_EQ(gold(), 60);
    EXPECT_TRUE(cards(OrderType::OrderSpecial).empty());
}

TEST_F(SpecialOrderTest, ADialogThatIsDroppedUnseenIsAskedForAgain) {
    start();
    GUIManager::addPop<PopOk>()->show("OK");
    game.pause(1800);
    const std::function<void()> waysToDrop[] = {GUIManager::RemoveAllAutoPop,
                                                [] { GUIManager::removeMoreAutoPopLayer(0); }};
    for (const auto& drop : waysToDrop) {
        // The open PopOk keeps the dialog waiting in the queue. In the second round this also
        // shows that it was asked for again after the first drop.
        ASSERT_TRUE(GUIManager::findAutoPop<OrderSpecialReset>());
        drop();
        game.wait(1.5);
    }
    player.tap("PopOk/okBtn");
    player.waitFor("OrderSpecialReset");
    EXPECT_EQ(cards(OrderType::OrderSpecial).size(), 1u);
}

TEST_F(SpecialOrderTest, FurtherSpecialOrdersAreBoughtAtARisingPrice) {
    start();
    serve(special());
    EXPECT_EQ(player.textOf("OrderOthers/speedUpButton"), "30");

    const Ref<Button> buy = player.at("OrderOthers/speedUpButton")->get<Button>();
    player.tap(buy->node());
    // A second click and a refresh right after the tap must not buy again: 100 - 30 leaves 70.
    buy->raiseClick();
    strip().orderRefresh();
    game.wait(1);
    EXPECT_EQ(gems(), 70);
    EXPECT_EQ(special()->data->log_cost, 30);
    EXPECT_TRUE(cards(OrderType::OrderOthers).empty());

    serve(special());
    EXPECT_EQ(player.textOf("OrderOthers/speedUpButton"), "40");

    // A day later a free customer comes again, in place of the offer at 40.
    game.restart(86'400);
    EXPECT_TRUE(cards(OrderType::OrderOthers).empty());
    EXPECT_EQ(special()->data->log_type, "Free");
}

TEST_F(SpecialOrderTest, ACardBoughtJustBeforeAQuitStillMakesTheNextDearer) {
    start();
    serve(special());
    player.tap("OrderOthers/speedUpButton");
    // The purchase has to be in the save within this tenth of a second, or the next price would be
    // 30 again.
    game.wait(0.1);
    game.restart();
    game.wait(1);
    serve(special());
    EXPECT_EQ(player.textOf("OrderOthers/speedUpButton"), "40");
}

TEST_F(SpecialOrderTest, AHappyCustomersChapterIsRememberedOverARestart) {
    TestTables::replace("cf_storyChapter", R"([{"id": 1, "chapterId": 1, "type": 3, "roleIds": "17"}])");
    TestTables::replace("cf_storyDialog", R"([{"id": 1, "chapterId": 1, "roleId": 17, "English": "Hello"}])");
    start();
    place(special()->data->products);
    game.wait(0.5);
    ASSERT_TRUE(special()->data->hasTriggerDialog);
    game.restart();
    game.wait(1);
    EXPECT_TRUE(special()->data->hasTriggerDialog);
}

TEST_F(SpecialOrderTest, AnAdKeepsTheCustomerOrBuysAnotherForNoGems) {
    const auto watchAdAt = [this](std::string_view button) {
        player.tap(button);
        game.wait(6);
        player.tap("HouseAd/continueBtn");
        game.wait(2);
    };
    start();
    runOut();
    watchAdAt("OrderSpecialReset/adBtn");
    EXPECT_GT(secondsLeft(), 1790);

    serve(special());
    watchAdAt("OrderOthers/adButton");
    EXPECT_EQ(special()->data->log_type, "Ads");
    EXPECT_EQ(gems(), 100);
}

TEST_F(SpecialOrderTest, AFreeSpinPrizeOpensTheSlotMachineWhenTheCustomerLeaves) {
    TestTables::patch("cfbt_reward", R"({"401": {"products": "", "items": "6,1"}})");
    start();
    // Making the order ready at once keeps more than 20 minutes on the clock, which picks the
    // patched reward 401.
    place(special()->data->products);
    EXPECT_EQ(special()->data->_rewardId, 401);
    tapOn(special(), "goBtn");
    player.waitFor("SlotPanel");
    EXPECT_TRUE(player.sees("SlotPanel/freeBtn"));
}
