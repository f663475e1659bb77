/*
 * Plays the bingo event through its panel of 25 boxes and checks what openings cost and pay, how a
 * card starts over, and that the panel's pictures are ready before its first frame. SetUp puts
 * small tables in place, so prices and prizes are known numbers, then starts the game and hands
 * out tokens. Most of the rules are tested by opening the panel, pressing a box, closing the
 * reward windows and comparing the save with the item counts. Some tests write to the save to
 * reach a state quickly, and do so once the period's state has been asked for.
 */
#include "activities/entrance/ActivityEntranceBase.h"
#include "activities/entrance/screens/ActivityEntranceItem.h"
#include "activities/entrance/screens/ActivityEntrancePop.h"
#include "chance/bingo/BingoActivityManager.h"
#include "chance/bingo/screens/BingoActivityPanel.h"
#include "data/modules/chance/Bingo.h"
#include "economy/EconomyFixture.h"
#include "economy/ads/RewardAdsCounter.h"
#include "economy/rewards/screens/RewardPop.h"
#include "enums/ADPlacement.h"
#include "platform/render/Painter.h"
#include "platform/render/Window.h"
#include "platform/ui/Image.h"

namespace {

using enum MyItemType;

constexpr MyItemType token = CollectItem501;

// A period on the test clock's day whose boxes give 10 gold each, with one free opening and 5 tokens.
class BingoTest : public EconomyTest {
protected:
    void SetUp() override {
        TestTables::replace("cfg_bingo_periods", R"({
            "1": {"OpenTime": "2024.4.29-2024.5.5", "battleType": 0, "myItemType": 501, "endRewardPool": "4399",
                  "consumeTypeDes": "Bingo_Token501", "activityBgName": "bingoTop", "tipsBoxImage": "cardGameTips",
                  "tipsBoxDesList": "Bingo_Tips1"},
            "2": {"OpenTime": "2024.5.6-2024.5.12", "battleType": 0, "myItemType": 501, "endRewardPool": "4399"}})");
        // Gems spent choose the level: 0 to 99 give level 1, and 100 or more give level 2, where
        // -1 stands for no upper end.
        TestTables::replace("cfg_bingo_level", R"([{"rewardLevel": 1, "consumeDiamondNum": "0,100"},
                                                   {"rewardLevel": 2, "consumeDiamondNum": "100,-1"}])");
        TestTables::replace("cfg_bingo_rewardPoolInfo", R"({
            "1": {"initialWeight": 1, "dynamicWeight": "", "myItemRewardList": "1,10"},
            "2": {"initialWeight": 0, "dynamicWeight": "1,-1|2,1", "myItemRewardList": "4,7"}})");
        TestTables::patch("cfbt_reward", R"({"4399": {"id": 4399, "items": "2,3"}})");
        // An opening costs 5 tokens or 10 gems at first. The gem price climbs by 5 up to 40, and a
        // refresh has a price of its own that climbs from 10 by 5 up to 30.
        TestTables::setConstants(R"({"bingoOpenLevel": 1, "BingoPeriodFreeOpenCount": 1,
            "isOpenBingoEveryDayFreeCount": false, "bingoBasicCollectGoodsConsume": 5,
            "bingoCollectGoodsConsumeDelta": 5, "bingoCollectGoodsConsumeMaxLimit": 50,
            "BingoDiamondBasicConsumeNum": 10, "isOpenBingoDimaondAscending": true, "BingoDimaondConsumeDelta": 5,
            "BingoDiamondConsumeMaxLimit": 40, "isOpenBingoInfallible": true, "bingoInfallibleDiamondNum": 1000,
            "isOpenBingoRefresh": true, "BingoTodayRefreshFreeCount": 1, "BingoRefreshBasicGemsConsume": 10,
            "BingoRefreshGemDelta": 5, "BingoRefreshGemLimit": 30})");
        start();
        // Exactly enough for one opening at the basic price.
        DB::User().changeItem(token, 5);
    }

    // The list of events shows the bingo's card alone, with its own background and icon.
    static void listTheBingoWithItsCardsPictures() {
        TestTables::replace("cfg_activity_entrance", R"([{"id": 1, "functionType": 6, "name": "EntranceBingoName",
            "isShowActivity": 1, "itemBgName": "bingoBg", "itemIconName": "bingo"}])");
    }

    // Taps the list's card and expects the panel's pictures on the atlas's pages before its first frame is drawn,
    // which would ask for what it finds missing: the closed boxes, the tokens' icons and the header.
    void expectThePanelsPicturesOnThePagesAsItsCardIsTapped() {
        // No wait follows the tap, because the pictures must be looked for before a frame is
        // drawn.
        player.tap("ActivityEntrancePop/_activityEnterButton");
        const Ref<Node> panel = player.find("BingoActivityPanel");
        ASSERT_TRUE(panel);
        EXPECT_EQ(expectOnThePagesAsDrawn(*panel, {"closed", "tokenIcon", "priceIcon"}), 27)
            << "25 boxes and two icons of the tokens";
        EXPECT_EQ(expectOnThePagesAsDrawn(*panel, {"_activityBg"}), 1) << "the header";
    }

    // Uses up the day's ads for bingo, so that the pay window has to fall back on gems.
    static void spendTodaysAds() {
        RewardAdsCounter& ads = RewardAdsCounter::Instance();
        while (ads.GetResidueAdCount(ADPlacementReward::BingoBuy) > 0) ads.ConsumeAd(ADPlacementReward::BingoBuy);
    }

    Ref<BingoActivityPanel> open() {
        EXPECT_EQ(BingoActivityManager::ins().GetActivityState(), ActivityState::During);
        const Ref<BingoActivityPanel> panel = GUIManager::addPop<BingoActivityPanel>();
        game.wait(0.6);
        return panel;
    }

    // Boxes are numbered from 0 to 24. The tap aims at the picture of the closed box, so the box
    // must still be closed.
    void press(int order) {
        player.tap(fmt::format("BingoActivityPanel/box[{}]/closed", order));
        game.wait(0.3);
    }

    // Goes back until no reward window is left, however many follow one another, then gives the
    // panel half a second to catch up. With no window open it just waits.
    void closeRewards() {
        while (GUIManager::findPop<RewardPop>()) player.back(), game.wait(0.5);
        game.wait(0.5);
    }

    // Reads the save and not the screen. The two can differ: when a card is full its entries are
    // cleared at once, while the boxes still show open.
    static bool isOpen(int order) { return DB::Bingo().ReceivedRewardDict.contains(order); }
};

TEST_F(BingoTest, TheFreeOpeningGoesFirstThenTheTokenThenAnAdOrGems) {
    spendTodaysAds();
    open();
    press(0);
    closeRewards();
    EXPECT_TRUE(isOpen(0));
    // The tokens are untouched, so the first box used the free opening.
    EXPECT_EQ(owned(token), 5);
    press(1);
    closeRewards();
    EXPECT_TRUE(isOpen(1));
    EXPECT_EQ(owned(token), 0);

    // With no free opening, token or ad left, the press opens the pay window and leaves the box
    // closed until the gems are paid.
    press(2);
    EXPECT_FALSE(isOpen(2));
    EXPECT_TRUE(player.sees("BingoActivityPanel/payPop/_gemBtn"));
    EXPECT_FALSE(player.sees("BingoActivityPanel/payPop/_videoAdBtn"));
    EXPECT_EQ(player.textOf("BingoActivityPanel/payPop/_gemBtn/_label"), "X 10");
    const int gemsBefore = gems();
    player.tap("BingoActivityPanel/payPop/_gemBtn");
    game.wait(0.5);
    closeRewards();
    EXPECT_EQ(gems(), gemsBefore - 10);
    EXPECT_EQ(DB::Bingo().ConsumeDiamondNum, 10);
    // One opening paid with gems raises the next price from 10 to 15.
    EXPECT_EQ(BingoActivityManager::ins().GetGemsConsume(), 15);

    // The three openings must come back from the save after a restart.
    restart();
    for (const int order : {0, 1, 2}) EXPECT_TRUE(isOpen(order)) << order;
    EXPECT_EQ(DB::Bingo().ReceivedRewardDict.at(2).Step, 2);
    EXPECT_EQ(DB::Bingo().TotalBingoOpenCount, 3);
}

TEST_F(BingoTest, WithAnAdAllowedThePayPopOffersOnlyTheAd) {
    // The state is asked for before the save is edited, so that the edits come after whatever the
    // first request sets up.
    BingoActivityManager::ins().GetActivityState();
    DB::Bingo().PeriodFreeOpenCount = 0;
    // Takes back the 5 tokens from SetUp. With the free opening gone too, the next press has to
    // ask for payment.
    DB::User().changeItem(token, -5);
    open();
    press(3);
    EXPECT_TRUE(player.sees("BingoActivityPanel/payPop/_videoAdBtn"));
    EXPECT_FALSE(player.sees("BingoActivityPanel/payPop/_gemBtn"));
    player.tap("BingoActivityPanel/payPop/_videoAdBtn");
    // The reward comes after the ad has ended, so the test waits for its window and not for a set
    // time.
    game.waitUntil([] { return GUIManager::findPop<RewardPop>(); });
    closeRewards();
    EXPECT_TRUE(isOpen(3));
}

TEST_F(BingoTest, AFullCardStartsOverWhenItsLastRewardWindowClosesAndKeepsItsSpecialBoxes) {
    const Ref<BingoActivityPanel> panel = open();
    const std::vector<int> special = DB::Bingo().SpecialBoxList.Get();
    EXPECT_GE(special.size(), 5U);
    EXPECT_LE(special.size(), 8U);
    for (int order = 0; order < 24; ++order) {
        // The free opening is given back before each press, so that no box needs tokens, ads or
        // gems.
        DB::Bingo().PeriodFreeOpenCount = 1;
        press(order);
        closeRewards();
    }
    DB::Bingo().PeriodFreeOpenCount = 1;
    // The last box is pressed apart from the loop, because the save must be read while its reward
    // window is still open.
    press(24);
    EXPECT_EQ(DB::Bingo().ReceivedRewardDict.Count(), 0);
    // Until the window closes, the boxes show open.
    EXPECT_FALSE(player.sees("BingoActivityPanel/box[24]/closed"));
    closeRewards();
    EXPECT_TRUE(player.sees("BingoActivityPanel/box[24]/closed"));
    EXPECT_EQ(DB::Bingo().SpecialBoxList.Get(), special);
}

TEST_F(BingoTest, TheFreeRefreshEmptiesTheCardAndThePaidOneClimbs) {
    open();
    press(0);
    closeRewards();
    player.tap("BingoActivityPanel/_refreshFreeBtn");
    EXPECT_FALSE(isOpen(0));
    game.wait(1);
    EXPECT_TRUE(player.sees("BingoActivityPanel/_refreshBtn"));
    // The free refresh counts as a step of the price: 10 becomes 15 though no gems were paid, and
    // the paid refresh then makes it 20.
    EXPECT_EQ(player.textOf("BingoActivityPanel/_refreshBtn/_label"), "15");
    const int gemsBefore = gems();
    player.tap("BingoActivityPanel/_refreshBtn");
    EXPECT_EQ(gems(), gemsBefore - 15);
    EXPECT_EQ(BingoActivityManager::ins().GetRefreshGemConsume(), 20);
}

TEST_F(BingoTest, GemsSpentPickTheRewardLevelAndReachTheBigReward) {
    BingoActivityManager& bingo = BingoActivityManager::ins();
    bingo.GetActivityState();
    // Both sides of the border at 100 are tried, and 5000 shows that the last level has no end.
    const std::pair<int, int> levels[] = {{0, 1}, {99, 1}, {100, 2}, {5000, 2}};
    for (const auto& [spent, level] : levels) EXPECT_EQ(bingo.GetDiamondConsumeLevel(spent), level) << spent;

    open();
    // 120 gems spent fall in level 2, where the test expects the second pool's 7 energy in place
    // of the first pool's 10 gold.
    DB::Bingo().ConsumeDiamondNum = 120;
    const int energyBefore = energy();
    press(0);
    closeRewards();
    EXPECT_EQ(energy(), energyBefore + 7);

    // 1000 is the amount set for the big reward. The opening then pays the 3 gems of reward 4399,
    // and the count of gems spent goes back to 0.
    DB::Bingo().ConsumeDiamondNum = 1000;
    DB::Bingo().PeriodFreeOpenCount = 1;
    const int gemsBefore = gems();
    press(1);
    closeRewards();
    EXPECT_EQ(gems(), gemsBefore + 3);
    EXPECT_EQ(DB::Bingo().ConsumeDiamondNum, 0);
}

TEST_F(BingoTest, ARewardThatTheServerRefusesIsOwedAndTheCardGoesOn) {
    open();
    // Makes the next opening give the big reward, whose 3 gems the server has to accept.
    DB::Bingo().ConsumeDiamondNum = 1000;
    const int gemsBefore = gems();
    refuseSaves();
    press(0);
    game.wait(1);
    // The box is booked as open although its gems have not arrived, and no reward window claims
    // that they have.
    EXPECT_TRUE(isOpen(0));
    EXPECT_FALSE(GUIManager::findPop<RewardPop>());
    game.server().traffic.heal();
    // Leaves time for the owed gems to be asked for again once the server answers.
    game.wait(12);
    EXPECT_EQ(gems(), gemsBefore + 3);
}

TEST_F(BingoTest, ANewPeriodDealsAFreshCardAndKeepsTheLifetimeCounts) {
    open();
    press(0);
    closeRewards();
    while (!GUIManager::popIsEmpty()) player.back(), game.wait(0.5);
    // Six days, in seconds, take the clock out of the first period, which ends on 5 May, and into
    // the second.
    restart(6 * 86'400);
    BingoActivityManager& bingo = BingoActivityManager::ins();
    bingo.refresh(false);
    EXPECT_EQ(bingo.GetActivityState(), ActivityState::During);
    EXPECT_EQ(DB::Bingo().Period, 2);
    EXPECT_FALSE(isOpen(0));
    // One box was opened and the panel was shown once, both in the first period. These counts
    // outlive it, while the free opening is back at 1.
    EXPECT_EQ(DB::Bingo().TotalBingoOpenCount, 1);
    EXPECT_EQ(DB::Bingo().OpenBingoPanelCount, 1);
    EXPECT_EQ(DB::Bingo().PeriodFreeOpenCount, 1);
}

TEST_F(BingoTest, TheEventsListShowsTheRunningCardWithItsRedDotAndOpensIt) {
    TestTables::replace("cfg_activity_entrance", R"([{"id": 1, "functionType": 6, "name": "EntranceBingoName",
        "ordinaryInfo": "EntranceBingoDesc", "lockInfo": "ActivityLockedAt", "openTime": "ActivitySoon",
        "isShowActivity": 1, "itemBgName": "bingoBg", "itemIconName": "bingo"}])");
    const Ref<ActivityEntrancePop> list = GUIManager::addPop<ActivityEntrancePop>();
    game.wait(0.6);
    ASSERT_EQ(list->cards().size(), 1U);
    ActivityEntranceBase& card = list->cards().front()->EntranceBaseInfo();
    EXPECT_EQ(card.GetEntranceState(), AcitivityEntranceState::Runnig);
    // The free opening is still unused and the tokens pay for another, so the card has something
    // to announce.
    EXPECT_TRUE(card.IsShowRedPoint());
    player.tap("ActivityEntrancePop/_activityEnterButton");
    game.wait(0.6);
    EXPECT_TRUE(GUIManager::findPop<BingoActivityPanel>());

    // Once the free opening and the tokens are spent, nothing waits.
    DB::Bingo().PeriodFreeOpenCount = 0;
    // The same card is asked again without reopening the list, so its red dot must follow the save
    // as it is now.
    DB::User().changeItem(token, -5);
    EXPECT_FALSE(card.IsShowRedPoint());
}

// The list of events holds the card's pictures, the header's, the tokens' icon, the price's sign and the closed boxes,
// ready on the atlas's pages while it shows the bingo running, so that the panel's first frame finds them all and
// begins its rising picture at once instead of a frame later.
TEST_F(BingoTest, TheEventsListHoldsThePanelsPicturesReady) {
    listTheBingoWithItsCardsPictures();
    drawFramesWithTimeAhead(1);
    GUIManager::addPop<ActivityEntrancePop>();
    // The list rests before the tap, which gives its pictures time to reach the pages.
    restWithTimeAhead(40);
    expectThePanelsPicturesOnThePagesAsItsCardIsTapped();
}

// Home holds the panel's pictures too while the bingo runs, so that the card tapped as soon as the list shows finds
// them on the atlas's pages, where those that the list's card holds would still be on the picture threads.
TEST_F(BingoTest, HomeHoldsThePanelsPicturesForATapAsSoonAsTheListShows) {
    listTheBingoWithItsCardsPictures();
    restAtHome();
    // Taps with no rest on the list, so what is ready by now was held by home. Without the list
    // there is no card to tap, and the test stops here.
    ASSERT_TRUE(tapForTheFirstFrameOf("ActivityEntrance", "ActivityEntrancePop"));
    expectThePanelsPicturesOnThePagesAsItsCardIsTapped();
}

}  // namespace
