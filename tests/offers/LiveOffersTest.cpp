/*
 * Plays timed and paid offers through a simulated game: the branch gift, the generator gift, the
 * weekly card, the gold pig and the pack whose products the player picks. The tests change config
 * tables before they call start, then clear the opening pops and drive an offer by taps or by
 * direct calls to its manager. Results are read back from the saved records, the balances, the
 * desk and the nodes on screen. Time passes in two ways, by game.wait and by game.moveClock, and
 * the helpers of the fixture hide the waits that pops need.
 */
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/modules/offers/CreatorGift.h"
#include "data/modules/offers/Gift.h"
#include "data/modules/offers/WeeklyCard.h"
#include "data/player/Email.h"
#include "data/records/EmailInfo.h"
#include "data/records/OrderData.h"
#include "economy/EconomyFixture.h"
#include "economy/store/StoreModel.h"
#include "enums/OrderType.h"
#include "framework/time/GTimeServer.h"
#include "offers/StoresMgr.h"
#include "offers/branch/GiftBranchManager.h"
#include "offers/branch/screens/GiftBranchPop.h"
#include "offers/choose/screens/StoreProductChoose.h"
#include "offers/creatorGift/CreatorGiftManager.h"
#include "offers/creatorGift/screens/CreatorGiftPanel.h"
#include "offers/gifts/GiftManager.h"
#include "offers/gifts/screens/GiftPopParts.h"
#include "offers/goldPig/screens/GoldPigPop.h"
#include "offers/weeklycard/WeeklyCardManager.h"
#include "offers/weeklycard/screens/WeeklyCardPanel.h"
#include "orders/OrderManager.h"
#include "orders/cards/Order.h"
#include "platform/core/Lists.h"
#include "platform/render/Painter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/BaseScene.h"

namespace {

class LiveOffersTest : public EconomyTest {
protected:
    // In seconds, the unit in which the tests pass time to game.wait and game.moveClock.
    static constexpr int day = 86'400;

    // The first wait gives a reward pop time to appear. The loop then closes them one after
    // another, as a single take may bring several, and returns quietly when there is none.
    void closeRewards() {
        game.wait(1);
        while (const Ref<Node> ok = player.find("RewardPop/okBtn")) {
            player.tap(ok);
            game.wait(0.5);
        }
    }
    // Goes straight to the store entry without opening its dialog, so storeId has to be a row of
    // the loaded store table.
    void take(int storeId) {
        StoresMgr::TakeEntry(DataCfg::cfbt_storess().at(storeId));
        closeRewards();
    }
    // Two links of a generator gift on the line of the basket that stands on the board: the first opens at the fifth
    // tap and is shown for the given hours, and its take opens the second.
    CreatorGiftManager& startWithGeneratorGift(int firstLinkHours) {
        // The doubled braces are literal JSON braces to fmt. The only placeholder is showHour of
        // the first link; the second link stays at 24 hours.
        TestTables::replace("cf_creatorGift", fmt::format(R"([
            {{"id": 1, "desc": "CreatorGift_Desc", "line": 100, "unlockMinProductLevel": 1,
              "productLineCreateCount": 5, "nextId": 2, "showHour": {}, "storeId": 54, "rewardId": 254}},
            {{"id": 2, "desc": "CreatorGift_Desc", "line": 100, "unlockMinProductLevel": 1, "isRelatedShow": 1,
              "showHour": 24, "storeId": 54, "rewardId": 254}}])",
                                                          firstLinkHours));
        start(8);
        dismissPops();
        // The tile at 4, 3 is the one the tests tap later, so the two places must agree.
        player.placeProduct(103, 4, 3);
        return CreatorGiftManager::ins();
    }
    // Hands in the first plain order of the main board, with its products put in the top row.
    void serveFirstOrder() {
        Ref<OrderBase> card;
        for (const Ref<OrderBase>& each : board().orderManager()->orders.values()) {
            if (!card && each->data->type == OrderType::Order) card = each;
        }
        // A fatal assertion leaves only this helper and not the test that called it, so the
        // caller's own expectations still run after a failure here.
        ASSERT_TRUE(card);
        // Products go into row 0 from column 0 onwards, and the wait lets the card notice them
        // before its button is tapped.
        for (int column = 0; const int product : card->data->products) player.placeProduct(product, 0, column++);
        game.wait(2);
        player.tap(card->node()->findBelow("goBtn"));
        game.wait(3);
        EXPECT_FALSE(card) << "the order was not handed in";
        closeRewards();
    }
    // A running total over the local mail list: later expectations include the mails that were
    // counted earlier in the same test.
    static int weeklyMails() {
        return static_cast<int>(std::ranges::count(DB::Email().LocalEmailList,
                                                   EmailRewardActivityType::WeeklyCardReward,
                                                   [](const auto& mail) { return mail->localEmailSource; }));
    }
};

TEST_F(LiveOffersTest, ABranchTaskOfTwoOrdersPaysOnceAndThenTheGiftStartsOver) {
    TestTables::replace("cf_giftBranchReward", R"([{"storeId": 43, "taskIndex": 1, "battleType": 1, "condition": "0,2",
                                                    "rewardId": 2701, "Icon": "orders", "describe": "GiftBranch_Task1"}])");
    TestTables::replace("cf_storyChapter", "[]");
    start(10);
    dismissPops();
    GiftBranchManager& branch = GiftBranchManager::ins();
    // This order is finished before the gift is taken, and it is on the right board, so the zero
    // count checked after the take shows that earlier orders are not carried over.
    GiftBranchManager::ins().OnFinishTask(BattleType::battleCopy1, OrderType::Order, 1);
    GiftManager::ins().TryPopBranchGift(true);
    player.tap(player.waitFor("GiftBranchPop/_buttonBuy"));
    closeRewards();
    ASSERT_EQ(branch.GiftBranchStoreId(), 43);
    EXPECT_TRUE(player.sees("GiftBranchPop/_imageBought"));
    player.tap("GiftBranchPop/_buttonClose");
    EXPECT_EQ(branch.GetCompletedCount(BattleType::battleCopy1, 0), 0) << "orders before the take do not count";

    // Two orders that must not count: one on the task's board but of another type, and one of the
    // plain type but on the main board. The single check after them covers both.
    branch.OnFinishTask(BattleType::battleCopy1, OrderType::OrderAd, 1);
    serveFirstOrder();
    EXPECT_EQ(branch.GetCompletedCount(BattleType::battleCopy1, 0), 0) << "only orders of the task's board count";

    // From here board() is the board of the task, so the same serveFirstOrder now hands in orders
    // that count.
    GBattle::init(BattleType::battleCopy1, BaseScene::canvasTrans());
    dismissPops();
    // The configs are keyed by taskIndex, so 1 is the key of the only row and not a second
    // position.
    const cf_giftBranchReward& task = *branch.CurrentGiftBranchRewardsConfigs()->at(1);
    serveFirstOrder();
    EXPECT_FALSE(branch.IsCompletedByTaskIndex(&task));
    serveFirstOrder();
    ASSERT_TRUE(branch.IsCompletedByTaskIndex(&task));

    // Read only after both orders are handed in, so that the difference below is the task's reward
    // alone.
    const int energyBefore = energy();
    GiftManager::ins().TryPopBranchGift(true);
    const Ref<Node> dialog = player.waitFor("GiftBranchPop");
    game.wait(1);
    const auto cells = dialog->getAllInChildren<GiftBranchItem>();
    ASSERT_EQ(cells.size(), 1u);
    player.tap(cells[0]->node()->findBelow("_buttonReceive"));
    closeRewards();
    EXPECT_EQ(energy(), energyBefore + 40);
    // With its only task paid, the gift ends altogether: the store id is back to 0, the dialog is
    // closed and the gift's record is gone, which leaves room for a fresh start.
    EXPECT_EQ(branch.GiftBranchStoreId(), 0);
    EXPECT_FALSE(player.sees("GiftBranchPop"));
    EXPECT_FALSE(DB::Gift().getGiftData(GiftGearType::ConditionBranch));
}

TEST_F(LiveOffersTest, ABranchGiftWithARepeatedTaskOrWithoutTaskOneHasNoTasks) {
    // Store 43 repeats task 1 and store 44 begins at task 2, so both are refused as a whole rather
    // than row by row. Store 45 has a proper task 1, but its condition names no count.
    TestTables::replace("cf_giftBranchReward", R"([
        {"storeId": 43, "taskIndex": 1, "battleType": 1, "condition": "0,2", "rewardId": 2701},
        {"storeId": 43, "taskIndex": 1, "battleType": 1, "condition": "0,3", "rewardId": 2702},
        {"storeId": 44, "taskIndex": 2, "battleType": 1, "condition": "0,3", "rewardId": 2702},
        {"storeId": 45, "taskIndex": 1, "battleType": 1, "condition": "0", "rewardId": 2702}])");
    start(10);
    const GiftBranchManager& branch = GiftBranchManager::ins();
    EXPECT_FALSE(branch.GetGiftBranchRewardsConfigsByStoreId(43));
    EXPECT_FALSE(branch.GetGiftBranchRewardsConfigsByStoreId(44));
    ASSERT_TRUE(branch.GetGiftBranchRewardsConfigsByStoreId(45));
    // The record is set directly, as if the gift had been taken. Five orders would be plenty for
    // the other rows, yet a condition without a count must never read as completed.
    DB::Gift().GiftBranchStoreId = 45;
    DB::Gift().AddGiftBranchOrderCount(BattleType::battleCopy1, 5);
    EXPECT_FALSE(branch.IsCompletedByTaskIndex(branch.GetGiftBranchRewardsConfigsByStoreId(45)->at(1)));
}

TEST_F(LiveOffersTest, TheGeneratorGiftOpensOnceByTapsAndItsTakeOpensTheNextLinkWithoutAPop) {
    CreatorGiftManager& gift = startWithGeneratorGift(24);
    const auto tapBasket = [this](int taps) {
        for (int tap = 0; tap < taps; ++tap) player.tap(player.tile(4, 3));
    };
    // Tap 1 only selects the basket and taps 2 to 5 bring the count to 4. The sixth tap makes it
    // 5, which equals productLineCreateCount and opens the offer.
    tapBasket(1);
    EXPECT_FALSE(gift.data().lineCreateCount.contains(100)) << "the first tap only picks the basket up";
    tapBasket(4);
    EXPECT_EQ(gift.data().lineCreateCount.at(100), 4);
    EXPECT_FALSE(gift.data().isOpen);
    tapBasket(1);
    ASSERT_TRUE(gift.data().isOpen);
    // More taps on an open offer must neither move it to another link nor queue a second panel.
    tapBasket(3);
    EXPECT_EQ(gift.data().id, 1);
    // The panel may be on screen or still waiting in the queue, so both places are counted. The
    // loop removes what it finds, which leaves the queue empty for the steps below.
    int copies = GUIManager::findPop<CreatorGiftPanel>() ? 1 : 0;
    while (GUIManager::findRemoveAutoPop<CreatorGiftPanel>()) ++copies;
    EXPECT_EQ(copies, 1) << "one pop, however many taps";

    game.wait(1);
    // Closes the panel if it was shown, so that the next one is opened by the side button.
    GUIManager::findRemovePop<CreatorGiftPanel>();
    game.wait(1);
    player.tap("offerSide/creatorGift");
    player.waitFor("CreatorGiftPanel/buyBtn");
    // Read before the purchase, because the take moves the record on to the second link.
    const int generator = gift.data().creatorId;
    const int before = onDesk(generator);
    const int gemsBefore = gems();
    player.tap("CreatorGiftPanel/buyBtn");
    closeRewards();
    EXPECT_EQ(gems(), gemsBefore + 40);
    EXPECT_EQ(onDesk(generator), before + 1);
    // The generator is handed out on top of the row's own reward. The row is shared config, and
    // link 2 uses the same reward 254, so an addition left in it would show up in later takes.
    EXPECT_TRUE(DataCfg::cfbt_rewards().at(254).rewardDataEx.empty());
    ASSERT_TRUE(gift.data().isOpen);
    EXPECT_EQ(gift.data().id, 2);
    EXPECT_FALSE(CreatorGiftPanel::isQueuedOrShown());

    // Only saved data outlives the restart, so this checks the stored record and not the one in
    // memory.
    restart();
    EXPECT_EQ(DB::CreatorGift().GetData(BattleType::battle)->id, 2) << "saved at the take";
}

TEST_F(LiveOffersTest, AGeneratorGiftCountdownEndsOnlyAnOpenOfferWhoseTimeHasPassed) {
    CreatorGiftManager& gift = startWithGeneratorGift(1);
    // Calling addClickCount directly skips the tap that selects the basket, so three calls count
    // as 3.
    for (int tap = 1; tap <= 3; ++tap) gift.addClickCount(100);
    gift.timeEnd();
    EXPECT_EQ(gift.data().lineCreateCount.at(100), 3) << "no offer is open: the taps stay";
    EXPECT_FALSE(player.sees("offerSide/creatorGift")) << "no countdown without an offer";

    for (int tap = 4; tap <= 5; ++tap) gift.addClickCount(100);
    ASSERT_TRUE(gift.data().isOpen);
    DB::CreatorGift().GetData(BattleType::battle)->storeId = 999'999;  // a store row that the table lost
    const auto listed = StoreModel::createDatas(BattleType::battle, StoreType::Pay);
    // The lost id must not drop the offer from the store list: the row named by the config of the
    // link, 54, is used in its place. The refresh below then writes 54 back into the record.
    EXPECT_TRUE(std::ranges::any_of(listed, [](const StoreModel& row) { return row.cfgList.front()->id == 54; }))
        << "the link's own row stands in";
    gift.refresh();
    EXPECT_EQ(gift.data().storeId, 54) << "repaired";
    dismissPops();
    gift.timeEnd();
    EXPECT_TRUE(gift.data().isOpen) << "its time has not come";
    EXPECT_TRUE(player.sees("offerSide/creatorGift"));

    // The first link is taken: a countdown that still counts to its end (the store's, say) must leave the next.
    player.tap("offerSide/creatorGift");
    player.tap(player.waitFor("CreatorGiftPanel/buyBtn"));
    closeRewards();
    ASSERT_EQ(gift.data().id, 2);
    // 3,700 seconds is 100 more than the single hour of the first link, but far less than the 24
    // hours of the second. An end measured against the old link would wrongly close the new one.
    game.moveClock(3'700);
    gift.timeEnd();
    EXPECT_TRUE(gift.data().isOpen) << "the second link runs for a day";

    // Long frames keep the wait short: 86,400 seconds at 30 a frame is 2,880 frames.
    game.options.frameSeconds = 30;
    game.wait(day);
    // Nothing here calls timeEnd, so the offer can only have been closed by the running game. The
    // tap count returns to 0, and the line must be tapped anew.
    EXPECT_FALSE(gift.data().isOpen) << "the side button's countdown ends it";
    EXPECT_EQ(gift.data().lineCreateCount.at(100), 0);
    EXPECT_FALSE(player.sees("offerSide/creatorGift"));
}

TEST_F(LiveOffersTest, AWeeklyCardPaysEachDayAndMailsWhatWasMissed) {
    start(6);
    dismissPops();
    WeeklyCardManager& cards = WeeklyCardManager::Instance();
    take(52);
    ASSERT_TRUE(cards.IsInForce(MyItemType::WeeklyCard));
    EXPECT_TRUE(cards.IsCanReceiveReward(MyItemType::WeeklyCard));
    // Taken after the purchase, so that the 10 gems measured are the daily reward and not the
    // card's own.
    const int gemsBefore = gems();
    cards.ReceiveToDayReward(MyItemType::WeeklyCard);
    closeRewards();
    EXPECT_EQ(gems(), gemsBefore + 10);
    EXPECT_FALSE(cards.IsCanReceiveReward(MyItemType::WeeklyCard));

    // Day 0 was received by hand. On day 3 the missed days 1 and 2 have been mailed, while day 3
    // itself is still open to receive.
    game.moveClock(3 * day);
    goHome();
    EXPECT_EQ(weeklyMails(), 2);
    EXPECT_EQ(cards.GetToDayRewardKey(MyItemType::WeeklyCard), 3);
    EXPECT_TRUE(cards.IsCanReceiveReward(MyItemType::WeeklyCard));

    // Now it is day 8 and the seven days, 0 to 6, are over. Days 3 to 6 add four mails to the
    // earlier two, and period 0 means that no card is running.
    game.moveClock(5 * day);
    game.wait(2);
    EXPECT_FALSE(cards.IsInForce(MyItemType::WeeklyCard));
    EXPECT_EQ(weeklyMails(), 6);
    EXPECT_EQ(DB::WeeklyCard().GetCurrentPeriod(MyItemType::WeeklyCard), 0);
}

TEST_F(LiveOffersTest, CountdownsOfTwoDaysOrMoreShowDaysAndHours) {
    start(6);
    dismissPops();
    // The format changes at exactly 172,800 seconds: one second less still reads as hours, minutes
    // and seconds. From there on the minutes and seconds are dropped, so 6 days, 23 hours and 59
    // seconds shows as 6d 23h.
    const std::pair<int64_t, std::string_view> cases[] = {
        {59, "00:00:59"}, {2 * day - 1, "47:59:59"}, {2 * day, "2d 0h"}, {6 * day + 23 * 3600 + 59, "6d 23h"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(GiftPopParts::leftText(seconds), shown) << seconds;

    take(52);
    closeRewards();
    GUIManager::addPop<WeeklyCardPanel>();
    game.wait(1);
    // A card that was just taken can stand on either side of the full seven days, so both 6 and 7
    // are accepted. The pattern has to match the whole text.
    EXPECT_THAT(player.textOf("WeeklyCardPanel/timeBar"), testing::MatchesRegex("[67]d [0-9]+h"));
}

TEST_F(LiveOffersTest, ACardTakenAgainWhileItRunsMailsItsPastDaysAndStartsClean) {
    start(6);
    dismissPops();
    WeeklyCardManager& cards = WeeklyCardManager::Instance();
    take(52);
    game.moveClock(2 * day);
    // Activates the card again without a purchase. Days 0 and 1 were not received and go out as
    // mails, the running day 2 does not, and the new card begins at day 0 of period 1.
    cards.ActiveWeeklyCard(MyItemType::WeeklyCard);
    EXPECT_EQ(weeklyMails(), 2);
    EXPECT_EQ(cards.GetToDayRewardKey(MyItemType::WeeklyCard), 0);
    EXPECT_TRUE(cards.IsCanReceiveReward(MyItemType::WeeklyCard));
    EXPECT_EQ(DB::WeeklyCard().GetCurrentPeriod(MyItemType::WeeklyCard), 1);
}

TEST_F(LiveOffersTest, ThePigFillsToItsCapPopsAndPaysOutOnce) {
    // The gears are 20 and 30 and an order adds 10, so the amounts run 10, 20, 30. The dialog pops
    // at the last gear only, not when 20 is reached.
    TestTables::setConstants(R"({"goldPigGiftGear": "20|30", "orderGoldPigAnomunt": 10, "goldPigEnableLevel": 6})");
    TestTables::replace("cfbt_map", R"([{"id": 1, "map": 0, "row": 8, "col0": "103,1"}])");
    TestTables::replace("cf_storyChapter", "[]");
    start(8);
    dismissPops();
    DB::User().GoldPigAmount = 0;
    for (int order = 1; order <= 3; ++order) {
        serveFirstOrder();
        EXPECT_EQ(DB::User().GoldPigAmount.Get(), std::min(10 * order, 30));
        EXPECT_EQ(player.sees("GoldPigPop"), order == 3) << "after order " << order;
        // The dialog of the third order is left open, since its button is tapped next.
        if (order < 3) dismissPops();
    }
    const Ref<Node> pig = player.waitFor("GoldPigPop/buyButton", 5);

    // The gems that the server refuses are owed, and the pig is empty at once, so it cannot pay them twice.
    refuseSaves();
    const int gemsBefore = gems();
    player.tap(pig);
    game.wait(2.5);
    EXPECT_EQ(DB::User().GoldPigAmount.Get(), 0);
    EXPECT_EQ(gems(), gemsBefore);
    EXPECT_FALSE(player.sees("GoldPigPop"));

    game.server().traffic.heal();
    // Once saves are accepted again, the owed 30 gems arrive by themselves, without another tap,
    // and they arrive once.
    game.wait(15);
    EXPECT_EQ(gems(), gemsBefore + 30);
    EXPECT_EQ(DB::User().GoldPigAmount.Get(), 0);
}

// The pig's dialog may open at any moment where the pig shows: on the board, where it pops as an order fills the pig,
// and at home, from the pig's button. Meanwhile its pictures wait on the atlas's pages, the button that takes no taps
// below the first gear as grey as it shows, so that its first frame neither waits for them nor sends them and its
// picture is drawn whole a frame sooner.
TEST_F(LiveOffersTest, ThePigDialogFindsItsPicturesReadyWhereThePigShows) {
    // The gray flag and the drawn size are part of the question, so a picture that is ready in
    // colour or at another size does not pass for the one needed. Names are gathered without
    // repeats, and the final count fails if one of the three was not shown at all, which the loop
    // alone would let by.
    const auto expectPicturesReady = [](const Node& shown) {
        const std::vector<std::string> wanted{"🐷", "ItemsIcon/Gems", "Skin/button-cream"};
        std::vector<std::string> found;
        for (const Ref<Image>& image : shown.getAllInChildren<Image>()) {
            const SpritePtr& picture = image->sprite();
            if (!picture || !picture->texture || !lists::contains(wanted, picture->name)) continue;
            EXPECT_TRUE(
                Painter::active()->isOnThePages(*picture, image->sizeDrawnIn(image->node()->size()), image->gray()))
                << picture->name;
            if (!lists::contains(found, picture->name)) found.push_back(picture->name);
        }
        EXPECT_EQ(found.size(), wanted.size()) << "the pig, its gems and the grey button";
    };
    // The level that brings the pig is reached on the board.
    start(cf_const::values().goldPigEnableLevel - 1);
    dismissPops();
    drawFramesWithTimeAhead(1);
    player.setLevel(cf_const::values().goldPigEnableLevel);
    dismissPops();
    // An empty pig is below the first gear, which is what makes the button grey.
    DB::User().GoldPigAmount = 0;
    restWithTimeAhead(40);
    GUIManager::addPop<GoldPigPop>();
    // Uses find and not waitFor, as waiting could let a frame be drawn before the check.
    const Ref<Node> overTheBoard = player.find("GoldPigPop");
    ASSERT_TRUE(overTheBoard);
    // Before its first frame is drawn.
    expectPicturesReady(*overTheBoard);

    dismissPops();
    restAtHome();
    const Ref<Node> atHome = tapForTheFirstFrameOf("PigBtn", "GoldPigPop");
    ASSERT_TRUE(atHome);
    expectPicturesReady(*atHome);
}

TEST_F(LiveOffersTest, APackTakesOnlyWhenEverySlotHoldsAnotherProduct) {
    // Two wheat come with the pack, and a product of another board that this one leaves out.
    TestTables::patch("cfbt_reward", R"({"234": {"items": "2,40|4,80", "products": "1001,2|3021,1"}})");
    start(8);
    dismissPops();
    const cfbt_stores& store = DataCfg::cfbt_storess().at(34);
    const cfbt_reward& reward = DataCfg::cfbt_rewards().at(store.rewardId);
    GUIManager::addPop<StoreProductChoose>()->show(store, reward, reward.getRewardDatasOfShop(), {}, {});
    const Ref<Node> chooser = player.waitFor("StoreProductChoose");
    const Ref<Button> ok = chooser->findBelow("okBtn")->get<Button>();
    std::vector<Ref<Node>> candidates;
    // Inactive cells are passed over, as they offer nothing to tap.
    for (const Ref<Node>& cell : chooser->findBelow("itemContent")->children()) {
        if (cell->isActive()) candidates.push_back(cell);
    }
    ASSERT_GE(candidates.size(), 2u);

    // The second tap on the same product must not fill the other slot, so the button stays
    // disabled.
    player.tap(candidates[0]);
    player.tap(candidates[0]);
    EXPECT_FALSE(ok->isInteractable());
    std::vector<Ref<Node>> slots;
    for (const Ref<Node>& cell : chooser->findBelow("chooseCellContent")->children()) {
        // An active addtip marks a slot that is still empty; exactly one must remain.
        if (cell->isActive() && cell->at("addtip")->isActive()) slots.push_back(cell);
    }
    ASSERT_EQ(slots.size(), 1u);
    // Even with the empty slot tapped first, the product already in the pack is not accepted
    // again. Only a different one completes the choice.
    player.tap(slots[0]);
    player.tap(candidates[0]);
    EXPECT_FALSE(ok->isInteractable()) << "one product fills one slot";
    player.tap(candidates[1]);
    ASSERT_TRUE(ok->isInteractable());

    const int gemsBefore = gems();
    const size_t deskBefore = board().desk().products().size();
    // The first two entries are taken to be the two cells tapped above, so the dialog has to list
    // its products in the order of this container.
    const auto picked = StoreProductChoose::candidates(DataCfg::cfbt_rewardChooses().at(reward.chooseId));
    const auto [first, firstCount] = *picked.begin();
    const auto [second, secondCount] = *std::next(picked.begin());
    player.tap(ok->node());
    closeRewards();
    EXPECT_FALSE(player.sees("StoreProductChoose"));
    EXPECT_EQ(gems(), gemsBefore + 40);
    EXPECT_EQ(onDesk(first), firstCount);
    EXPECT_EQ(onDesk(second), secondCount);
    EXPECT_EQ(onDesk(wheat), 2);
    // The exact total shows that nothing else arrived: two wheat and the two picks with their
    // counts, but not product 3021.
    EXPECT_EQ(board().desk().products().size(), deskBefore + 2 + firstCount + secondCount);
    // The picks belong to this take only and must not stay in the shared reward row.
    EXPECT_TRUE(reward.rewardDataEx.empty());
}

}  // namespace
