/*
 * Follows gold-black cards from the gala board to the points they are worth and on to the shop
 * that takes those points. Cards are placed on the board or in the bag, then collected by hand or
 * mailed once the gala is over. The shop tests replace its offer table with a single row before
 * the game starts, then compare points, gems, the purchase count and what the panel shows.
 * Scripted server errors and restarts check that a purchase is settled exactly once.
 */
#include "ScreensFixture.h"
#include "board/areas/BattleAreaManager.h"
#include "board/areas/GoldBlackExchangeManager.h"
#include "board/screens/goldblack/GoldBlackExchangePanel.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/GoldBlack.h"
#include "data/player/Email.h"
#include "framework/widgets/PageView.h"
#include "platform/ui/Button.h"
#include "server/LocalServer.h"

namespace {

constexpr int card = 6003;

class GoldBlackScreensTest : public ScreensFixture {
protected:
    // Level 12 opens the branch tab, where the gala is the first board. The check stops a test
    // from going on quietly on another board.
    void enterGala() {
        start(12);
        enterThroughDoor("branchSceneToggle", 0);
        ASSERT_EQ(board().battleType(), gala);
    }

    void goHome() {
        player.tap("backBtn");
        dismissPops();
    }

    // Offers one row, with id 1: 50 points buy 5 of the given kind, at most twice. It must run
    // before the game starts, as the tests do, so that the shop is built from it. The doubled
    // braces are fmt's escape for a literal one; only the lone pair takes the kind.
    static void sellOnly(MyItemType kind) {
        TestTables::replace(
            "cfg_goldblack_exchange",
            fmt::format(
                R"([{{"id": 1, "itemType": 16, "price": 50, "exchangCountLimit": 2, "exchangeId": {}, "exchangeOnceNum": 5}}])",
                static_cast<int>(kind)));
    }

    // Read from the table, so the expected points follow a change of the card's value.
    static int score() { return DataCfg::cfbt_productGoldBlacks().at(card).goldBlackScore; }
};

TEST_F(GoldBlackScreensTest, ANewCardIsCollectedAndMarkedUntilItIsLookedAt) {
    enterGala();
    player.placeProduct(card, 4, 3);
    game.wait(0.5);
    // The pop is held back for a moment: not there after 0.5 seconds, there after 0.7.
    EXPECT_FALSE(player.sees("GoldBlackCollectTipsPop"));
    game.wait(0.2);
    EXPECT_TRUE(player.reads("A new card!"));
    player.tap("GoldBlackCollectTipsPop/_detailsBtn");
    EXPECT_EQ(player.findAll("quality/_productCell").size(), 3u);
    player.back();
    player.tap("_receiveBtn");
    game.wait(2);
    // Receiving pays the card's value twice over in the books: once as points to spend and once as
    // the gala's own score.
    EXPECT_EQ(owned(MyItemType::GoldBlack), score());
    EXPECT_EQ(DB::Battle().GetBattleTypeGoldBlackScore(gala), score());

    goHome();
    // The mark appears on the entrance and on the arrow towards the card's page, and both go once
    // the card itself has been looked at.
    EXPECT_TRUE(player.sees("GoldBlackCollectEntranceButton/red"));
    player.tap("GoldBlackCollectEntranceButton");
    EXPECT_TRUE(player.sees("_rightBtn/red"));
    player.tap("_rightBtn");
    player.tap("_redPointBtn");
    player.back();
    game.wait(1);
    EXPECT_FALSE(player.sees("_rightBtn/red"));
    EXPECT_FALSE(player.sees("GoldBlackCollectEntranceButton/red"));

    player.tap("_detailsBtn");
    game.wait(0.6);
    const Vec2 page = player.pointOf("_pageView");
    // A drag of 400 to the left turns one page, from index 0 to index 1.
    player.drag(page + Vec2(200, 0), page - Vec2(200, 0));
    EXPECT_EQ(player.at("_pageView")->get<PageView>()->currentPageIndex(), 1);
}

TEST_F(GoldBlackScreensTest, CardsLeftAtTheEndAreMailedOnce) {
    enterGala();
    // Marks the card as known beforehand, so that the new-card pop does not come up and interfere.
    DB::Battle().addUnlockProduct(card);
    player.placeProduct(card, 4, 3);
    stow(card, 1);
    game.wait(4);
    game.pause(3 * day);
    game.wait(0.5);
    // The gala's time is over, but the player is still on its board, so the refresh must not mail
    // anything yet.
    BattleAreaManager::ins().refresh();
    EXPECT_EQ(DB::Email().LocalEmailList.Count(), 0) << "the cards can still be collected";

    board().exit(false);
    // The second pass would send another mail if the first had left the cards behind.
    for (int pass = 0; pass < 2; ++pass) BattleAreaManager::ins().refresh();
    ASSERT_EQ(DB::Email().LocalEmailList.Count(), 1);
    // One card lay on the map and one in the bag, so the single mail carries twice the value.
    EXPECT_EQ(DB::Email().LocalEmailList[0]->rewardList,
              std::vector{RewardData().setMyItem(MyItemType::GoldBlack, 2 * score())});
}

TEST_F(GoldBlackScreensTest, TheShopSellsUpToItsLimitUntilItIsRestocked) {
    sellOnly(MyItemType::Gold);
    enterGala();
    player.setItem(MyItemType::GoldBlack, 50);
    // Fifty points would pay for one purchase exactly, and still the button is not marked; with
    // 170 it is.
    EXPECT_FALSE(player.sees("goldBlackExchangeBtn/red"));
    player.setItem(MyItemType::GoldBlack, 170);
    EXPECT_TRUE(player.sees("goldBlackExchangeBtn/red"));

    player.tap("goldBlackExchangeBtn");
    for (int purchase = 0; purchase < 2; ++purchase) {
        player.tap("_exchangeBtn");
        player.tap("RewardPop/okBtn");
        game.wait(2);
    }
    // Two purchases take 170 - 2 * 50 = 70. That would pay for a third, so it is the limit that
    // disables the button and clears the mark.
    EXPECT_EQ(owned(MyItemType::GoldBlack), 70);
    EXPECT_TRUE(player.reads("0/2"));
    EXPECT_FALSE(player.at("_exchangeBtn")->get<Button>()->isInteractable());
    EXPECT_FALSE(player.sees("goldBlackExchangeBtn/red"));
    player.back();

    // A week later the count for offer 1 is back at zero without anything having been bought or
    // reset by hand.
    game.pause(7 * day);
    dismissPops();
    goHome();
    EXPECT_EQ(DB::GoldBlack().GetGoldBlackExchangeCount(1), 0);
}

// The reward is booked as the price is paid: gems that the server refuses stay owed through a quit, and are paid once
// when it answers.
TEST_F(GoldBlackScreensTest, GemsThatTheServerRefusesArePaidOnceWhenItAnswersAfterAQuit) {
    sellOnly(MyItemType::Gems);
    start(12);
    player.setItem(MyItemType::GoldBlack, 120);
    const int gems = owned(MyItemType::Gems);
    GUIManager::addPop<GoldBlackExchangePanel>();
    game.wait(1);
    // Has no times limit, so every such POST fails, across the restart too, until heal().
    game.server().traffic.script({.path = "/data", .method = "POST", .reply = ServerReply{500}});
    player.tap("_exchangeBtn");
    game.wait(3);
    // The price is gone at once, 120 - 50 = 70, and one of two purchases is used, although the
    // gems have not come.
    EXPECT_EQ(owned(MyItemType::GoldBlack), 70);
    EXPECT_EQ(owned(MyItemType::Gems), gems);
    EXPECT_TRUE(player.reads("1/2"));

    game.restart();
    game.wait(2);
    EXPECT_EQ(owned(MyItemType::Gems), gems);
    game.server().traffic.heal();
    game.wait(15);
    EXPECT_EQ(owned(MyItemType::Gems), gems + 5);
    // A second restart after the payment, to show that the settled debt is not loaded and paid
    // again.
    game.restart();
    game.wait(3);
    EXPECT_EQ(std::pair(owned(MyItemType::GoldBlack), owned(MyItemType::Gems)), std::pair(70, gems + 5));
    EXPECT_EQ(DB::GoldBlack().GetGoldBlackExchangeCount(1), 1);
}

// The shop's rule sells with no shop open: it takes the price and counts the purchase once, gems that the server
// refuses stay owed, and the reward dialog shows the goods only once they are paid.
TEST_F(GoldBlackScreensTest, TheShopsRuleSellsOnceWithNoShopOpen) {
    sellOnly(MyItemType::Gems);
    start(12);
    // Enough for both purchases that the offer allows, with 20 points left over.
    player.setItem(MyItemType::GoldBlack, 120);
    const int gems = owned(MyItemType::Gems);
    const cfg_goldblack_exchange& offer = *DataCfg::cfg_goldblack_exchanges().begin();
    int exchanged = 0;
    game.server().traffic.script({.path = "/data", .method = "POST", .reply = ServerReply{500}});
    // The callback reports that the price was taken, not that the goods arrived: it has run once
    // here while the gems are still refused.
    GoldBlackExchangeManager::Instance().exchange(offer, [&] { ++exchanged; });
    game.wait(3);
    EXPECT_EQ(std::tuple(owned(MyItemType::GoldBlack), owned(MyItemType::Gems), exchanged), std::tuple(70, gems, 1));
    EXPECT_EQ(DB::GoldBlack().GetGoldBlackExchangeCount(1), 1);
    EXPECT_FALSE(player.sees("RewardPop"));

    game.server().traffic.heal();
    GoldBlackExchangeManager::Instance().exchange(offer, [&] { ++exchanged; });
    player.waitFor("RewardPop/okBtn");
    game.wait(15);
    // The second purchase leaves 70 - 50 = 20 points. The gems rise by ten: the five still owed
    // and the five just bought.
    EXPECT_EQ(std::tuple(owned(MyItemType::GoldBlack), owned(MyItemType::Gems), exchanged),
              std::tuple(20, gems + 10, 2));
    EXPECT_EQ(DB::GoldBlack().GetGoldBlackExchangeCount(1), 2);
}

TEST_F(GoldBlackScreensTest, OfflineAndBelowItsLevelTheShopStandsStill) {
    sellOnly(MyItemType::Gold);
    game.server().stop();
    start(5);
    player.setItem(MyItemType::GoldBlack, 120);
    GUIManager::addPop<GoldBlackExchangePanel>();
    game.wait(0.6);
    const Ref<Node> offer = player.at("offer");
    game.wait(1);
    // A Ref turns false when its node is destroyed, so this shows that the panel has not rebuilt
    // its offers during the wait. The next check rules out a copy added beside it.
    EXPECT_TRUE(offer);
    EXPECT_EQ(player.findAll("offer").size(), 1u);
    EXPECT_FALSE(player.sees("restock"));

    player.tap("_exchangeBtn");
    // The tap is answered with a toast, and the points stay untouched.
    EXPECT_EQ(owned(MyItemType::GoldBlack), 120);
    EXPECT_TRUE(player.reads("Please sign in first"));
}

}  // namespace
