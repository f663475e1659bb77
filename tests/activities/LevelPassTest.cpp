/*
 * Plays a week of the time pass and the wishing pass in the running game: merges or orders feed
 * exp, levels open rewards, and claims, purchases and the week's end change the player's items and
 * mail. The fixtures set constants and level tables while they are constructed, before SetUp
 * starts the player. A test then refreshes a pass to bring it to During, and clears pops that
 * would stand in the way of later steps. Moving the clock past Monday midnight and refreshing
 * again closes the week.
 */
#include "activities/PassFixture.h"
#include "activities/pass/BasePass.h"
#include "activities/pass/screens/BasePassPop.h"
#include "activities/pass/screens/TimeBattlePassButton.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/activities/BattlePass.h"
#include "data/player/User.h"
#include "data/records/BattlePassData.h"
#include "offers/StoresMgr.h"
#include "platform/render/Painter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "shell/ui/GUIManager.h"
#include "support/TestTables.h"

using enum MyItemType;

namespace {

constexpr int timePassStore = 802;
// Merges on this board feed the time pass on the fixture's day, while the same merges on
// BattleType::battle leave its exp at 0.
constexpr auto beachBar = static_cast<BattleType>(11);

// A Saturday when the Beach Bar is the trip board; the weekly passes end on Monday at midnight.
class LevelPass : public PassFixture {
protected:
    LevelPass() : PassFixture(DateTime(2026, 3, 7, 12, 0, 0), R"({"passOpenLevel": 99})") {}

    // Reports the merges one at a time, so a level is reached on the very merge that fills it.
    // AddExp is given the action and the board but no pass, so which pass gains is decided behind
    // it.
    static void merge(int count, BattleType board = beachBar) {
        for (int step = 0; step < count; ++step) BasePass::AddExp(PassExpType::Merge, board, 1, INVALID);
    }

    BasePass& time = BasePass::TimeBattle();
    BasePass& wishing = BasePass::WishingPass();
};

TEST_F(LevelPass, TheTimePassGainsClaimsSellsAndMailsABuyerWhatIsLeftAtItsEnd) {
    ASSERT_EQ(time.refresh(false), ActivityState::During);
    dismissPops();
    EXPECT_EQ(time.record().id, 1);

    merge(10, BattleType::battle);
    EXPECT_EQ(time.record().exp, 0) << "merges on another board give nothing";
    merge(10);
    EXPECT_EQ(time.record().level, 0);
    merge(1);
    EXPECT_EQ(time.record().level, 1);
    EXPECT_TRUE(time.IsCanGetReward());

    const int gold = DB::User().getItem(Gold);
    // The flag picks the track: true is the free reward, false the paid one, which cannot be
    // claimed before the pass is bought. The second claim must add nothing, so gold grows by one
    // reward.
    time.claim(1, true);
    time.claim(1, true);
    dismissPops();
    EXPECT_EQ(DB::User().getItem(Gold), gold + rewardOf(time.CfgLevels().at(1)->freeReward, Gold));
    EXPECT_FALSE(time.canClaim(1, false));

    ASSERT_TRUE(StoresMgr::TakeEntry(DataCfg::cfbt_storess().at(timePassStore)));
    dismissPops();
    EXPECT_TRUE(time.isBuy());
    EXPECT_EQ(DB::User().getItem(GoldPassGoldAddition), 10);
    time.buy();
    dismissPops();
    EXPECT_EQ(DB::User().getItem(GoldPassGoldAddition), 10) << "a bought pass is not sold again";

    // Level 1 took 11 merges and used up their points, so these five show as exp 5 towards level
    // 2. Buying that level costs 10 gems and leaves the 5 in place.
    merge(5);
    player.setItem(Gems, 100);
    bool bought = false;
    time.buyLevel([&] { bought = true; });
    EXPECT_TRUE(bought);
    EXPECT_EQ(time.record().level, 2);
    EXPECT_EQ(time.record().exp, 5) << "buying a level keeps the points gathered";
    EXPECT_EQ(DB::User().getItem(Gems), 90);

    // Monday: the week's pass ends, mails the unclaimed paid reward of level 1 and both of level 2, and the next
    // week's starts.
    jumpTo(DateTime(2026, 3, 9, 0, 0, 5));
    // The call reports the week it has just closed, while the record read below already belongs to
    // the new one, which starts at Monday midnight and not at the moment of the refresh.
    EXPECT_EQ(time.refresh(false), ActivityState::Ending);
    dismissPops();
    const auto ended = mails(EmailRewardActivityType::TimeBattlePass);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]->rewardList.size(), 3u);
    EXPECT_EQ(DB::User().getItem(GoldPassGoldAddition), 0);
    EXPECT_EQ(time.record().state, ActivityState::During);
    EXPECT_EQ(time.record().level, 0);
    EXPECT_EQ(time.record().startTime, DateTime(2026, 3, 9).stamp());
}

TEST_F(LevelPass, ItsDialogOpensAndItsClaimShowsTheRewardOnceFromItsRules) {
    ASSERT_EQ(time.refresh(false), ActivityState::During);
    dismissPops();
    bool closed = false;
    time.ShowPassPop([&] { closed = true; });
    ASSERT_TRUE(player.waitFor("BattlePassPop"));
    player.find("BattlePassPop")->get<BattlePassPop>()->close();
    game.wait(1);
    EXPECT_TRUE(closed) << "the one who asked for the dialog hears that it closed";

    merge(11);
    time.claim(1, true);
    time.claim(1, true);
    // Only one reward dialog is confirmed, so a second one from the repeated claim would still be
    // on screen at the check below.
    player.tap(player.waitFor("RewardPop/okBtn"));
    game.wait(1);
    EXPECT_FALSE(player.sees("RewardPop")) << "a claim tapped twice shows its reward once";
}

// The glide would have the list drawn anew in every frame of the rise, while the panel is still faint.
TEST_F(LevelPass, ItsListGlidesToTheFirstRewardToClaimOnceTheDialogHasRisen) {
    ASSERT_EQ(time.refresh(false), ActivityState::During);
    dismissPops();
    DB::BattlePass().setExpLevel(time.PassType(), 12, 1);
    // With level 1's reward marked as taken, the list's target lies past the top row; a target at
    // the top would leave the offset at 0.
    DB::BattlePass().setLevelReward(time.PassType(), 1, true);
    time.ShowPassPop();
    const Ref<RecyclingList> list = player.waitFor("BattlePassPop")->getInChildren<RecyclingList>();
    ASSERT_TRUE(list);
    game.wait(0.2);
    EXPECT_EQ(list->offset(), 0) << "the list waits while the dialog rises";
    game.wait(1);
    EXPECT_GT(list->offset(), 0) << "then it glides to the level whose reward is there to claim";
}

TEST_F(LevelPass, TheWishingPassIsBoughtWithGemsGrantsItsRewardAndMailsOnlyThePaidTrack) {
    ASSERT_EQ(wishing.refresh(false), ActivityState::During);
    dismissPops();
    BasePass::AddExp(PassExpType::Order, BattleType::battle, wishing.CfgLevels().at(1)->exp, INVALID);
    EXPECT_EQ(wishing.record().level, 1);

    player.setItem(Gems, 500);
    wishing.buy();
    dismissPops();
    EXPECT_TRUE(wishing.isBuy());
    EXPECT_EQ(DB::User().getItem(Gems), 500 - 300 + 40) << "the purchase reward is granted in full";
    EXPECT_EQ(DB::User().getItem(WishingCoin), 10);
    wishing.buy();
    EXPECT_EQ(DB::User().getItem(Gems), 240);

    jumpTo(DateTime(2026, 3, 9, 0, 0, 5));
    wishing.refresh(false);
    dismissPops();
    const auto ended = mails(EmailRewardActivityType::WishPassEnd);
    ASSERT_EQ(ended.size(), 1u);
    // The free reward of level 1 was left unclaimed too, yet it is not in this mail, whereas the
    // time pass mails both tracks.
    ASSERT_EQ(ended[0]->rewardList.size(), 1u) << "the paid reward of level 1 alone";
    EXPECT_EQ(ended[0]->rewardList[0].itemType, Gold);
    EXPECT_EQ(ended[0]->rewardList[0].count, rewardOf(wishing.CfgLevels().at(1)->paidReward, Gold));
}

class LevelPassPricedBadly : public LevelPass {
protected:
    // Level 1 needs 5 points. The price of level 2 is a bare word where a type and a count are
    // expected, as in 2|10.
    LevelPassPricedBadly() {
        TestTables::replace("cfbt_battlePassLevel", R"([
            {"id": 1, "period": 1, "level": 1, "exp": 5, "openItem": "2|10", "freeReward": 8301, "paidReward": 8351},
            {"id": 2, "period": 1, "level": 2, "exp": 5, "openItem": "gems", "freeReward": 8302, "paidReward": 8352}
        ])");
    }
};

TEST_F(LevelPassPricedBadly, ALevelWithoutAReadablePriceIsNotGivenAway) {
    ASSERT_EQ(time.refresh(false), ActivityState::During);
    merge(5);
    ASSERT_EQ(time.record().level, 1);
    player.setItem(Gems, 100);
    bool bought = false;
    // At level 1 the price comes from the row of level 2. A refusal leaves level and gems alone
    // and does not run the callback, so a caller may take the callback as word of a purchase.
    time.buyLevel([&] { bought = true; });
    EXPECT_FALSE(bought);
    EXPECT_EQ(time.record().level, 1);
    EXPECT_EQ(DB::User().getItem(Gems), 100);
}

class LevelPassWithoutLevels : public LevelPass {
protected:
    LevelPassWithoutLevels() { TestTables::replace("cfbt_battlePassLevel", "[]"); }
};

TEST_F(LevelPassWithoutLevels, APeriodWithoutLevelsDoesNotStartAndSaysSo) {
    EXPECT_EQ(time.refresh(false), ActivityState::NoStart);
    EXPECT_GE(Log::count("致命错误，通行证奖励未配置"), 1);
}

// The header's picture, the rewards' icons and that of what the next level is bought with, which the tables name, wait
// on the atlas's pages while the pass's button shows, at the sizes that the screen draws them, so that its first frame
// finds them all and begins its rising picture at once instead of a frame later.
TEST_F(LevelPass, TheButtonHoldsTheHeaderAndTheIconsOfTheRewardsReadyForItsScreen) {
    ASSERT_EQ(time.refresh(false), ActivityState::During);
    restAtHome();
    // Before its first frame is drawn, which would ask for what it finds missing.
    player.tap("TimePass");
    const Ref<Node> screen = player.find("BattlePassPop");
    ASSERT_TRUE(screen);
    // The count is checked as well, since a name that matched no node would leave nothing to
    // compare.
    EXPECT_GT(expectOnThePagesAsDrawn(*screen, {"rewardIcon"}), 4);
    EXPECT_EQ(expectOnThePagesAsDrawn(*screen, {"bg"}), 1) << "the header";
    EXPECT_EQ(expectOnThePagesAsDrawn(*screen, {"buyIcon"}), 1) << "what the next level is bought with";
}

TEST_F(LevelPass, TheButtonShowsOnItsOwnBoardOnlyWhenItSaysSo) {
    time.refresh(false);
    dismissPops();
    goHome();
    dismissPops();
    EXPECT_TRUE(player.sees("TimePass"));
    EXPECT_FALSE(player.sees("TimePass/red"));
    // Eleven merges reach level 1, whose free reward then waits to be claimed and lights the dot.
    merge(11);
    game.wait(0.2);
    EXPECT_TRUE(player.sees("TimePass/red"));
}

}  // namespace
