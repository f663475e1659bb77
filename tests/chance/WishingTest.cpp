#include "activities/pass/BasePass.h"
#include "chance/wishing/WishingActivityManager.h"
#include "chance/wishing/screens/WishChoosePop.h"
#include "chance/wishing/screens/WishingPop.h"
#include "data/modules/chance/Wishing.h"
#include "data/player/Ads.h"
#include "data/player/Email.h"
#include "data/player/Store.h"
#include "data/records/EmailInfo.h"
#include "economy/EconomyFixture.h"
#include "economy/rewards/screens/RewardPop.h"
#include "framework/language/LanguageManager.h"
#include "framework/time/GTimeServer.h"
#include "platform/core/DateTime.h"
#include "platform/render/Painter.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// A period from 20 April to 10 May 2024 around the test clock's 1 May, with two choice slots, coin prices 10 and 20,
// a wish value of 30 in a meter of 60, and a draw that always takes the fixed pool unless the meter is full.
class WishingTest : public EconomyTest {
protected:
    void SetUp() override {
        TestTables::setConstants(R"({"wishChooseRewardCount": 2, "wishFixedRewardCount": 2, "wishingValueDelta": 30,
            "wishTicketConsume": 1, "isTicketAddWishingValue": true, "isHitWishingChooseClearWishingValue": true,
            "wishPoolUpLevelResetWishCount": true})");
        TestTables::replace("cfg_wishingPeriods", R"({"1": {"ID": 1, "activityName": "WishPool_Name",
            "openTime": "2024.4.20-2024.5.10", "gemsExchangeCoin": "10:100", "dayMaxExchangeNum": 1, "openLevel": 3,
            "chooseRewardList": "11|12", "fixedAndChooseWeight": "100|0", "endCoinConversion": "0.5|1",
            "endTicketConversion": "5|1", "tipsBoxImage": "WishingHelp", "tipsBoxDesList": "WishHelp1"}})");
        TestTables::replace("cfg_wishingLevel", R"([{"level": 1, "periods": 1, "upLevelCount": 0,
            "wishingConsume": "10|20", "wishingFullConfig": "60", "fixedRewardList": "1:10|2:10"}])");
        TestTables::replace("cfg_wishingReward", R"({
            "1": {"ID": 1, "rewardType": 1, "rewardList": "1:40:10"},
            "2": {"ID": 2, "rewardType": 1, "rewardList": "1:41:10"},
            "11": {"ID": 11, "rewardType": 1, "rewardList": "4:5:10", "rewardGroup": 1, "rewardGroupName": "WishGroup_Treasure",
                   "rewardTabType": 1, "rewardTabName": "WishTab_Coins", "chooseUnlockLevel": 1},
            "12": {"ID": 12, "rewardType": 1, "rewardList": "4:6:10", "rewardGroup": 1, "rewardGroupName": "WishGroup_Treasure",
                   "rewardTabType": 1, "rewardTabName": "WishTab_Coins", "chooseUnlockLevel": 1}})");
    }

    // At home, with the coins and the window open from the entrance.
    void openFromHome(int coins) {
        start();
        player.setItem(MyItemType::WishingCoin, coins);
        goHome();
        player.tap("LayerHome/WishingEntranceButton");
        ASSERT_TRUE(player.waitFor("WishingPop/_wishButton"));
        game.wait(0.5);
    }

    void chooseTwo() {
        player.tap(player.findAll("WishingPop/choose").front());
        ASSERT_TRUE(player.waitFor("WishChoosePop/_chooseBtn"));
        game.wait(0.5);
        const std::vector<Ref<Node>> cells = player.findAll("WishChoosePop/_chooseBtn");
        ASSERT_EQ(cells.size(), 2u);
        for (const Ref<Node>& cell : cells) player.tap(cell);
        player.tap("WishChoosePop/_chooseConfirmBtn");
        game.wait(0.6);
    }

    // Wishes, and closes the window of its reward.
    RewardData wish() {
        player.tap("WishingPop/_wishButton");
        const Ref<Node> shown = player.waitFor("RewardPop/okBtn");
        if (!shown) return {};
        game.wait(0.6);
        player.tap("RewardPop/okBtn");
        game.wait(1.5);
        return {};
    }

    std::string meter() { return player.textOf("WishingPop/meter/label"); }

    // The coins are gone, and one mail brings their gold.
    void expectOneEndMail() {
        EXPECT_EQ(owned(MyItemType::WishingCoin), 0);
        EXPECT_EQ(DB::Wishing().State, ActivityState::NoStart);
        int mails = 0;
        for (const auto& mail : DB::Email().LocalEmailList) {
            if (mail->localEmailSource != EmailRewardActivityType::WishActivityEnd) continue;
            ++mails;
            EXPECT_EQ(mail->rewardList, std::vector{RewardData().setMyItem(MyItemType::Gold, 50)});
        }
        EXPECT_EQ(mails, 1);
        EXPECT_FALSE(pool().JudgeDuring());
    }
    int emptySlots() {
        int empty = 0;
        for (const Ref<Node>& choose : player.findAll("WishingPop/choose")) empty += choose->isActiveInHierarchy();
        return empty;
    }

    WishingActivityManager& pool() { return WishingActivityManager::ins(); }
};

TEST_F(WishingTest, AWishNeedsBothChoicesAndPaysFromTheFixedPoolUntilTheMeterFillsThenFromTheChoice) {
    openFromHome(50);
    player.tap("WishingPop/_wishButton");
    game.wait(0.2);
    EXPECT_TRUE(player.reads(Language::LanguageManager::Instance().getLang("lang100077")));
    EXPECT_EQ(owned(MyItemType::WishingCoin), 50);
    EXPECT_EQ(emptySlots(), 2);

    chooseTwo();
    EXPECT_EQ(emptySlots(), 0);
    const std::vector<RewardData> fixed = pool().CurrentCacheFixedRewardList();
    const int goldBefore = gold();
    wish();
    EXPECT_EQ(owned(MyItemType::WishingCoin), 40);
    EXPECT_EQ(meter(), "30/60");
    const int goldWon = gold() - goldBefore;
    EXPECT_TRUE(goldWon == 40 || goldWon == 41) << goldWon;
    EXPECT_TRUE(std::ranges::any_of(fixed, [&](const RewardData& reward) { return reward.count == goldWon; }));
    EXPECT_EQ(emptySlots(), 2);

    chooseTwo();
    const int energyBefore = energy();
    wish();
    EXPECT_EQ(owned(MyItemType::WishingCoin), 20);
    EXPECT_EQ(meter(), "0/60");
    const int energyWon = energy() - energyBefore;
    EXPECT_TRUE(energyWon == 5 || energyWon == 6) << energyWon;
    EXPECT_EQ(DB::Wishing().WishingFullIndex, 1);
    EXPECT_EQ(DB::Wishing().CurrentPeriodWishCount, 2);
}

TEST_F(WishingTest, AdExchangesDoNotCountWhileTheGemExchangeRunsOutForTheDay) {
    openFromHome(0);
    player.setItem(MyItemType::Gems, 30);
    const auto take = [&](const std::string& button) {
        player.tap("WishingPop/" + button);
        ASSERT_TRUE(player.waitFor("RewardPop/okBtn"));
        game.wait(0.6);
        player.tap("RewardPop/okBtn");
        game.wait(1.5);
    };
    // The day's two ads of the placement, then the gems.
    take("_adExchangeButton");
    take("_adExchangeButton");
    EXPECT_EQ(DB::Wishing().TodayGemsExchangeCount, 0);
    EXPECT_EQ(owned(MyItemType::WishingCoin), 200);
    ASSERT_TRUE(player.sees("WishingPop/_exchangeButton"));
    take("_exchangeButton");
    EXPECT_EQ(gems(), 20);
    EXPECT_EQ(owned(MyItemType::WishingCoin), 300);
    EXPECT_EQ(DB::Wishing().TodayGemsExchangeCount, 1);
    EXPECT_FALSE(player.at("WishingPop/_exchangeButton")->get<Button>()->isInteractable());
}

// The bar is drawn when the window opens; the day's allowance of ads may run out under it, through another feature's
// ad, and a tap then shows no ad and pays nothing.
TEST_F(WishingTest, AnAdExchangeTappedAfterTheDaysAdsRanOutPaysNothingAndOffersTheGems) {
    openFromHome(0);
    ASSERT_TRUE(player.sees("WishingPop/_adExchangeButton"));
    DB::Ads().ToDayResidueTotalAdCount = 0;
    player.tap("WishingPop/_adExchangeButton");
    game.wait(1.5);
    EXPECT_FALSE(player.sees("RewardPop/okBtn"));
    EXPECT_EQ(owned(MyItemType::WishingCoin), 0);
    EXPECT_FALSE(player.sees("WishingPop/_adExchangeButton"));
    EXPECT_TRUE(player.sees("WishingPop/_exchangeButton"));
}

TEST_F(WishingTest, APeriodThatEndsWhileTheWindowIsOpenMailsItsConvertedCoins) {
    openFromHome(100);
    player.tap("WishingPop/_closeBtn");
    game.wait(1);
    // Opened five seconds before the end, the window counts down to a few seconds after it, and ends the period.
    game.moveClock(static_cast<double>(DateTime(2024, 5, 10, 23, 59, 55).stamp() - GTimeServer::GetLocalTimeStamp()));
    player.tap("LayerHome/WishingEntranceButton");
    game.wait(6);
    EXPECT_TRUE(GUIManager::findPop<WishingPop>());
    game.wait(6);
    EXPECT_FALSE(GUIManager::findPop<WishingPop>());
    expectOneEndMail();
    EXPECT_FALSE(player.sees("LayerHome/WishingEntranceButton"));
}

TEST_F(WishingTest, APeriodThatEndedWhileTheGameWasAwayMailsItsConvertedCoinsAtTheNextStart) {
    start();
    ASSERT_EQ(pool().GetActivityState(), ActivityState::During);
    player.setItem(MyItemType::WishingCoin, 100);
    restart(static_cast<double>(DateTime(2024, 5, 12, 9, 0, 0).stamp() - GTimeServer::GetLocalTimeStamp()));
    game.wait(2);
    expectOneEndMail();
    restart();
    game.wait(2);
    expectOneEndMail();
}

TEST_F(WishingTest, AWishWhoseGemsTheServerRefusesKeepsItsRewardOwedAndPaysItOnceWhenThePoolOpensAgain) {
    TestTables::patch("cfg_wishingReward", R"({"1": {"rewardList": "2:5:10"}, "2": {"rewardList": "2:5:10"}})");
    openFromHome(50);
    chooseTwo();
    const int gemsBefore = gems();
    refuseSaves();
    player.tap("WishingPop/_wishButton");
    game.wait(3);
    EXPECT_EQ(owned(MyItemType::WishingCoin), 40);
    EXPECT_EQ(gems(), gemsBefore);
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 1);
    // The wish is over all the same: the choice is to be made again.
    EXPECT_EQ(emptySlots(), 2);

    game.server().traffic.heal();
    player.tap("WishingPop/_closeBtn");
    game.wait(1);
    player.tap("LayerHome/WishingEntranceButton");
    game.wait(15);
    EXPECT_EQ(gems(), gemsBefore + 5);
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 0);
    restart();
    game.wait(3);
    EXPECT_EQ(gems(), gemsBefore + 5);
}

// The draws, level and prices, without the screens.
class WishingRulesTest : public WishingTest {
protected:
    // Before the start.
    virtual void prepare() {}
    void SetUp() override {
        WishingTest::SetUp();
        prepare();
        start();
        pool().refresh(false);
        ASSERT_EQ(pool().GetActivityState(), ActivityState::During);
    }
};

TEST_F(WishingRulesTest, LevelsFollowTheWishesOfThePeriodAndALevelUpRestartsTheCoinPrices) {
    TestTables::replace("cfg_wishingLevel", R"([
        {"level": 1, "periods": 1, "upLevelCount": 0, "wishingConsume": "10|20|30", "wishingFullConfig": "60"},
        {"level": 2, "periods": 1, "upLevelCount": 10, "wishingConsume": "15|25", "wishingFullConfig": "60"},
        {"level": 3, "periods": 1, "upLevelCount": 30, "wishingConsume": "40", "wishingFullConfig": "60"},
        {"level": 9, "periods": 2, "upLevelCount": 5, "wishingConsume": "1", "wishingFullConfig": "1"}])");
    DataCenter::Wishing& saved = DB::Wishing();
    const std::vector<std::pair<int, int>> levels{{0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {100, 3}};
    for (const auto& [wishes, level] : levels) {
        saved.CurrentPeriodWishCount = wishes;
        pool().RefreshCurrentLevel();
        EXPECT_EQ(pool().CurrentWishLevel(), level) << wishes;
    }

    saved.CurrentPeriodWishCount = 0;
    pool().SetState(ActivityState::During);
    pool().RefreshCurrentLevel();
    saved.CoinWishingCount = 5;
    EXPECT_EQ(pool().GetCurrentWishingNeedCoin(), 30);
    saved.CurrentPeriodWishCount = 10;
    pool().RefreshCurrentLevel();
    EXPECT_EQ(saved.CoinWishingCount, 0);
    EXPECT_EQ(pool().GetCurrentWishingNeedCoin(), 15);
}

TEST_F(WishingRulesTest, LeftoversConvertInSinglePrecisionAndRoundUp) {
    TestTables::patch("cfg_wishingPeriods", R"({"1": {"endTicketConversion": "0.1|1", "endCoinConversion": "0.5|2"}})");
    pool().GetActivityState();
    const std::vector<RewardData> converted = pool().EndRewardConversion(
        {RewardData().setMyItem(MyItemType::WishingTicket, 30), RewardData().setMyItem(MyItemType::WishingCoin, 3),
         RewardData().setMyItem(MyItemType::Gold, 7), RewardData().setMyItem(MyItemType::WishingCoin, 0)});
    EXPECT_EQ(converted,
              (std::vector{RewardData().setMyItem(MyItemType::Gold, 10), RewardData().setMyItem(MyItemType::Gems, 2)}));
}

TEST_F(WishingRulesTest, AFixedPoolTakesEachEntryOnceOrTwiceAndDropsWhatAnEarlierRowGave) {
    TestTables::replace("cfg_wishingReward", R"({
        "1": {"ID": 1, "rewardType": 1, "rewardList": "1:40:10|4:3:10"},
        "2": {"ID": 2, "rewardType": 1, "rewardList": "1:40:10"},
        "3": {"ID": 3, "rewardType": 2, "rewardList": "1001:1:10|1002:1:10|1003:1:10"}})");
    TestTables::replace("cfg_wishingLevel", R"([{"level": 1, "periods": 1, "upLevelCount": 0, "wishingConsume": "10",
        "wishingFullConfig": "60", "fixedRewardList": "1:10|2:10|3:10"}])");
    pool().RefreshCurrentLevel();
    // Once: row 1 gives one of its two, row 2 its gold unless row 1 gave that already, row 3 one dish.
    for (int i = 0; i < 20; ++i) {
        const std::vector<RewardData> once = pool().GetFixedRewardList(3);
        EXPECT_TRUE(once.size() == 2 || once.size() == 3);
        EXPECT_EQ(std::ranges::count(once, RewardData().setMyItem(MyItemType::Gold, 40)), 1);
    }
    // Twice: each row twice; row 2's gold is always a duplicate of row 1's.
    const std::vector<RewardData> twice = pool().GetFixedRewardList(6);
    EXPECT_EQ(twice.size(), 4u);
    // More than twice the entries is refused by the draw, and each entry counts once.
    for (int i = 0; i < 20; ++i) {
        const std::vector<RewardData> refused = pool().GetFixedRewardList(7);
        EXPECT_EQ(std::ranges::count(refused, RewardType::Product, &RewardData::type), 1);
        EXPECT_EQ(std::ranges::count(refused, RewardData().setMyItem(MyItemType::Gold, 40)), 1);
    }
}

TEST_F(WishingRulesTest, ProductLinesOfferTheBandInSinglePrecisionAndNoGoldBlackLineWithoutItsBoard) {
    // The bread line has 10 items: the band 0.7 to 0.7 holds the 7th alone.
    for (int i = 0; i < 10; ++i) {
        const auto reward = WishingActivityManager::GetProductLineReward(WishingRewardInfo("1000:2:1"), 0.7f, 0.7f);
        ASSERT_TRUE(reward);
        EXPECT_EQ(*reward, RewardData().setProduct(1007, 2));
    }
    EXPECT_FALSE(WishingActivityManager::GetProductLineReward(WishingRewardInfo("1000:1:1"), 0.01f, 0.05f));

    TestTables::patch("cfbt_productLine", R"({"1000": {"isGoldBlack": 1, "battleType": 21}})");
    TestTables::replace("cfg_wishingReward",
                        R"({"3": {"ID": 3, "rewardType": 3, "rewardList": "1000:1:10", "paramRange": "0|1"}})");
    EXPECT_TRUE(pool().GetWishingRandomRewardList(*pool().GetWishingRewardCfg(3), 1).empty());
}

TEST_F(WishingRulesTest, AWishThatHitsAnEmptyPoolIsPaidByTheOther) {
    TestTables::replace("cfg_wishingLevel", R"([{"level": 1, "periods": 1, "upLevelCount": 0, "wishingConsume": "10",
        "wishingFullConfig": "60", "fixedRewardList": "9:10"}])");
    pool().RefreshCurrentLevel();
    pool().FillRewardList(true);
    ASSERT_TRUE(pool().CurrentCacheFixedRewardList().empty());
    pool().SetChooseRewardList(
        {RewardData().setMyItem(MyItemType::Energy, 5), RewardData().setMyItem(MyItemType::Energy, 5)});
    const int energyBefore = energy();
    pool().TriggerWishing(false);
    player.waitFor("RewardPop/okBtn");
    game.wait(0.6);
    player.tap("RewardPop/okBtn");
    game.wait(1.5);
    EXPECT_EQ(energy(), energyBefore + 5);
    EXPECT_TRUE(pool().CurrentChooseRewardList().empty());
}

// Three slots: picks fill them from the last, and a pick taken out leaves its slot for the next.
class WishingThreeSlotsTest : public WishingRulesTest {
    void prepare() override { TestTables::setConstants(R"({"wishChooseRewardCount": 3})"); }
};

TEST_F(WishingThreeSlotsTest, PicksFillTheHighestEmptySlotAndALockedRewardCannotBePicked) {
    TestTables::patch("cfg_wishingPeriods", R"({"1": {"chooseRewardList": "11|11|11|12"}})");
    TestTables::patch("cfg_wishingReward", R"({"11": {"rewardList": "4:5:10|4:6:10|4:7:10|4:8:10"},
                                               "12": {"rewardList": "1:9:10", "chooseUnlockLevel": 2}})");
    pool().GetActivityState();
    GUIManager::addPop<WishChoosePop>();
    game.wait(0.8);
    std::vector<Ref<Node>> cells = player.findAll("WishChoosePop/_chooseBtn");
    ASSERT_EQ(cells.size(), 4u);
    const auto countOf = [](const Ref<Node>& cell) {
        return cell->parent()->get<UIWishChooseRewardItem>()->GetRewardData().count;
    };
    const auto slotCounts = [&] {
        std::vector<int> counts;
        for (const Ref<Node>& slot : player.findAll("WishChoosePop/_showItem")) {
            const Ref<Node> num = slot->find("_productCell/num");
            counts.push_back(num->isActiveInHierarchy() ? std::stoi(num->get<Text>()->text().substr(1)) : 0);
        }
        return counts;
    };
    const int a = countOf(cells[0]), b = countOf(cells[1]), c = countOf(cells[2]);
    player.tap(cells[0]);
    player.tap(cells[1]);
    player.tap(cells[2]);
    // On screen the slots stand 3, 2, 1.
    EXPECT_EQ(slotCounts(), (std::vector{a, b, c}));
    player.tap(cells[1]);
    EXPECT_EQ(slotCounts(), (std::vector{a, 0, c}));
    EXPECT_FALSE(player.at("WishChoosePop/_chooseConfirmBtn")->get<Button>()->isInteractable());

    // The locked gold of level 2 says so and is not picked.
    player.tap(cells[3]);
    game.wait(0.1);
    EXPECT_TRUE(player.reads(Language::LanguageManager::Instance().getLang("lang100113")));
    EXPECT_EQ(slotCounts(), (std::vector{a, 0, c}));
    game.wait(3);
    player.tap(cells[1]);
    player.tap("WishChoosePop/_chooseConfirmBtn");
    game.wait(0.6);
    // The pool holds the picks in the order they stand, which is the order they were picked in.
    std::vector<int> chosen;
    for (const RewardData& reward : pool().CurrentChooseRewardList()) chosen.push_back(reward.count);
    EXPECT_EQ(chosen, (std::vector{a, b, c}));
}

}  // namespace

namespace {

// Two rows of the choice name the main board's decorations and one names no board.
class WishingDecorationsTest : public WishingRulesTest {
protected:
    void prepare() override {
        TestTables::replace("cf_ancient_decorate", R"({"10102": {"decorateID": 10102, "unlockType": 2},
            "10103": {"decorateID": 10103, "unlockType": 2, "isExitWish": 1}, "10104": {"decorateID": 10104, "unlockType": 2},
            "20102": {"decorateID": 20102, "battleType": 21, "unlockType": 2}})");
        TestTables::patch("cfg_wishingPeriods", R"({"1": {"chooseRewardList": "11|13|14|15"}})");
        TestTables::patch("cfg_wishingReward", R"({
            "13": {"ID": 13, "rewardType": 6, "rewardList": "0", "rewardGroup": 2, "rewardGroupName": "WishGroup_Treasure",
                   "rewardTabType": 2, "rewardTabName": "WishTab_Coins", "chooseUnlockLevel": 1},
            "14": {"ID": 14, "rewardType": 6, "rewardList": "0", "rewardGroup": 2, "rewardGroupName": "WishGroup_Treasure",
                   "rewardTabType": 2, "rewardTabName": "WishTab_Coins", "chooseUnlockLevel": 1},
            "15": {"ID": 15, "rewardType": 6, "rewardList": "main", "rewardGroup": 2, "rewardGroupName": "WishGroup_Treasure",
                   "rewardTabType": 2, "rewardTabName": "WishTab_Coins", "chooseUnlockLevel": 1}})");
    }
};

// What the choice may draw is known before it opens, so that the icons of its decorations can be read ahead: the locked
// ones of the boards that its rows name, each once, and nothing for a row that names none.
TEST_F(WishingDecorationsTest, TheDecorationsOnOfferAreTheLockedOnesOfTheBoardsThatTheChoiceNames) {
    const std::vector<int> offered = pool().DecorationsOnOffer();
    EXPECT_EQ(offered, (std::vector{10102, 10104}));
    int drawn = 0;
    for (int round = 0; round < 5; ++round) {
        for (const WishChooseData& block : pool().GetWishingChooseRewardList()) {
            for (const RewardData& reward : block.rewardList) {
                if (reward.itemType != MyItemType::DecorateReward) continue;
                ++drawn;
                EXPECT_TRUE(reward == RewardData().setDecorate(10102) || reward == RewardData().setDecorate(10104));
            }
        }
    }
    EXPECT_GT(drawn, 0);
}

// The pass tab is there while the wishing pass runs, and the window opened on it shows the pass; before the pass
// starts (below its level) the window opens on the pool, which is then its only tab.
TEST_F(WishingRulesTest, TheWindowOpensOnThePassTabWhileThePassRuns) {
    const std::pair<int, bool> cases[] = {{9, false}, {12, true}};
    for (const auto& [level, passRuns] : cases) {
        player.setLevel(level);
        BasePass::WishingPass().refresh(false);
        GUIManager::addPop<WishingPop>()->OpenWishingPass();
        game.wait(1);
        EXPECT_EQ(player.sees("WishingPop/_wishButton"), !passRuns) << level;
        EXPECT_EQ(player.sees("WishingPop/_passPop/buyBtn"), passRuns) << level;
        EXPECT_EQ(player.findAll("WishingPop/_tabParent/tab").size(), passRuns ? 2u : 1u) << level;
        GUIManager::findRemovePop("WishingPop");
        game.wait(1);
    }
}

TEST_F(WishingRulesTest, ThePassAskedForOpensTheWindowOnItsTab) {
    player.setLevel(12);
    BasePass::WishingPass().refresh(false);
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
    GUIManager::findRemovePop("WishingPop");
    game.wait(1);
    BasePass::WishingPass().ShowPassPop({});
    game.wait(1);
    EXPECT_TRUE(player.sees("WishingPop/_passPop/buyBtn"));
}

}  // namespace

namespace {

// The fixed pool draws products here, whose icons nothing else shows.
class WishingPicturesTest : public WishingTest {
protected:
    void SetUp() override {
        WishingTest::SetUp();
        TestTables::patch("cfg_wishingReward", R"({"1": {"rewardType": 2, "rewardList": "1004:1:10|1023:1:10"},
            "2": {"rewardType": 2, "rewardList": "1043:1:10|1062:1:10"}})");
    }
};

// While the entrance shows, the window's pictures wait on the atlas's pages, the wish button's greyed as it stands
// while no wish can be paid, and so do the icons of every reward that its fixed pool may draw as it opens, so that its
// first frame finds all of them whatever the draw.
TEST_F(WishingPicturesTest, TheWindowFindsItsPicturesAndThoseOfItsDrawOnThePages) {
    start();
    restAtHome();
    player.tap("LayerHome/WishingEntranceButton");
    const Ref<Node> window = player.find("WishingPop");
    ASSERT_TRUE(window);
    // Before its first frame: the three levels' pools, the stage's, and the two products drawn into the bubbles.
    EXPECT_EQ(expectOnThePagesAsDrawn(*window, {"_levelImage", "_wishLevelPoolBg"}), 4);
    int drawn = 0;
    for (const Ref<Node>& cell : player.findAll("WishingPop/productCell")) {
        if (cell->isActiveInHierarchy()) drawn += expectOnThePagesAsDrawn(*cell, {"icon"});
    }
    EXPECT_EQ(drawn, 2);
    const Ref<Image> button = player.find("WishingPop/_wishButton")->get<Image>();
    ASSERT_EQ(button->gray(), Gray::Full);
    EXPECT_TRUE(
        Painter::active()->isOnThePages(*button->sprite(), button->sizeDrawnIn(button->node()->size()), Gray::Full));
}

}  // namespace

namespace {

// With the meter full, so that its shine shows too, the window opened over the board, as the pass's news opens it,
// finds what every rounded box of it is drawn from on the pages in its first frame, the meter's at the height that
// its row gives it among them, and leaves nothing out: its picture is drawn in the frame of the tap or between it and
// the next, not a frame later.
TEST_F(WishingPicturesTest, TheWindowsFirstFrameLeavesNothingOut) {
    start();
    player.setItem(MyItemType::WishingTicket, 1);
    player.setItem(MyItemType::WishingValue, 60);
    restWithTimeAhead(40);
    GUIManager::addPop<WishingPop>()->OpenWishingPanel();
    ASSERT_TRUE(player.find("WishingPop/_wishingFullAnim")->isActiveInHierarchy());
    game.frames();
    player.window().draw();
    EXPECT_TRUE(Painter::active()->isComplete());
}

}  // namespace
