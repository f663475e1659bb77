#include "activities/PassFixture.h"
#include "activities/pass/BasePass.h"
#include "activities/pass/PassManager.h"
#include "activities/pass/PassPeriodMgr.h"
#include "activities/pass/screens/GoldPassPayPop.h"
#include "activities/pass/screens/PassPop.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "data/player/User.h"
#include "framework/time/GTimeServer.h"
#include "offers/StoresMgr.h"
#include "platform/render/Window.h"
#include "server/LocalServer.h"
#include "shell/ui/GUIManager.h"
#include "support/TestTables.h"

using enum MyItemType;

namespace {

constexpr int goldPassStore = 801;

// The shipped periods: the first of 2026 runs from January 1 to 28, the next from January 29.
class GoldPass : public PassFixture {
protected:
    GoldPass() : PassFixture(DateTime(2026, 1, 10, 12, 0, 0)) {}

    static void finishOrders(int count) {
        for (int order = 0; order < count; ++order)
            BasePass::AddExp(PassExpType::Order, BattleType::battle, 1, INVALID);
    }

    PassManager& pass = PassManager::ins();
};

TEST_F(GoldPass, APeriodIsPlayedBoughtAndEndedWithOneMailAndTheNextStartsAfresh) {
    ASSERT_EQ(pass.CheckGoldPass(), PassManager::GoldPassState::During);
    EXPECT_EQ(DB::Pass().PeriodId, 2);

    finishOrders(2);
    EXPECT_EQ(pass.curLevel(), 0);
    finishOrders(1);
    EXPECT_EQ(pass.curLevel(), 1);
    EXPECT_EQ(DB::Pass().ExpNow, 0);

    const int goldBefore = DB::User().getItem(Gold);
    pass.claimReward(0, true);
    pass.claimReward(0, true);
    game.wait(1);
    const std::vector<const cfbt_pass*> levels = PassPeriodMgr::ins().GetPassCfgs();
    const int freeGold = rewardOf(levels[0]->freeReward, Gold);
    ASSERT_GT(freeGold, 0);
    EXPECT_EQ(DB::User().getItem(Gold), goldBefore + freeGold) << "a free reward is paid once";
    pass.claimReward(0, false);
    EXPECT_FALSE(DB::Pass().isPaidReward(0)) << "the paid track waits for the purchase";

    ASSERT_TRUE(StoresMgr::TakeEntry(DataCfg::cfbt_storess().at(goldPassStore)));
    dismissPops();
    EXPECT_TRUE(DB::Pass().isBuy());
    EXPECT_EQ(DB::User().getItem(BagCell), 5);
    pass.claimReward(0, false);
    dismissPops();
    EXPECT_EQ(DB::User().getItem(Gold), goldBefore + freeGold + rewardOf(levels[0]->paidReward, Gold));

    finishOrders(1);
    player.setItem(Gems, 100);
    const int gems = DB::User().getItem(Gems);
    const int cost = pass.GetNextUnlockGem()->gemCost;
    pass.UnlockNextLevel(cost);
    EXPECT_EQ(pass.curLevel(), 2);
    EXPECT_EQ(DB::Pass().ExpNow, 1) << "the points gathered stay";
    EXPECT_EQ(DB::User().getItem(Gems), gems - cost);

    // Past the last day, coming home ends the period; the next starts with the refresh after the end's.
    jumpTo(DateTime(2026, 1, 29, 9, 0, 0));
    game.wait(1);
    goHome();
    game.wait(1);
    const auto ended = mails(EmailRewardActivityType::GoldBattlePass);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(countOf(ended[0]->rewardList, Energy),
              rewardOf(levels[1]->freeReward, Energy) + rewardOf(levels[1]->paidReward, Energy))
        << "both rewards of level 2";
    EXPECT_EQ(DB::User().getItem(BagCell), 0);
    EXPECT_EQ(DB::User().getItem(MaxEnergyLimit), 0);
    EXPECT_EQ(pass.CheckGoldPass(), PassManager::GoldPassState::During);
    EXPECT_EQ(DB::Pass().PeriodId, 3);
    EXPECT_EQ(pass.curLevel(), 0);
    EXPECT_FALSE(DB::Pass().isBuy());

    pass.Trigger();
    EXPECT_EQ(mails(EmailRewardActivityType::GoldBattlePass).size(), 1u) << "the end is handled once";
}

TEST_F(GoldPass, ARunningPeriodKeepsItsOwnEndWhenAnotherRowIsOpenToo) {
    ASSERT_EQ(pass.CheckGoldPass(), PassManager::GoldPassState::During);
    const int64_t end = DB::Pass().EndTime;
    // A row listed first that is open today as well, and runs longer.
    TestTables::replace("cfbt_passPeriod", R"({
        "7": {"id": 7, "name": "GoldPassName", "levelLimit": 9, "openTime": "2026.1.5-2026.3.31", "rewardId": 8001, "storeId": 801},
        "2": {"id": 2, "name": "GoldPassName", "levelLimit": 9, "openTime": "2026.1.1-2026.1.28", "rewardId": 8001, "storeId": 801}
    })");
    EXPECT_EQ(PassPeriodMgr::ins().RefreshData(), ActivityState::During);
    EXPECT_EQ(DB::Pass().EndTime, end);
    EXPECT_EQ(DB::Pass().PeriodId, 2);

    jumpTo(DateTime(2026, 1, 29, 0, 0, 1));
    EXPECT_EQ(pass.CheckGoldPass(), PassManager::GoldPassState::End);
    pass.Trigger();
    EXPECT_EQ(PassPeriodMgr::ins().RefreshData(), ActivityState::During);
    EXPECT_EQ(DB::Pass().PeriodId, 7);
}

TEST_F(GoldPass, NothingIsSoldForAPeriodThatHasEnded) {
    finishOrders(3);
    player.setItem(Gems, 200);
    const Ref<PassPop> screen = GUIManager::addPop<PassPop>();
    game.wait(1);
    player.tap("PassPop/buyButton");
    game.wait(1);
    ASSERT_TRUE(player.sees("GoldPassPayPop"));
    screen->close();
    game.wait(1);
    EXPECT_FALSE(player.sees("GoldPassPayPop")) << "the pay dialog closes with the pass screen";

    GUIManager::addPop<GoldPassPayPop>();
    game.wait(1);
    jumpTo(DateTime(2026, 1, 29, 0, 0, 1));
    const int gems = DB::User().getItem(Gems);
    pass.UnlockNextLevel(pass.GetNextUnlockGem()->gemCost);
    EXPECT_EQ(DB::User().getItem(Gems), gems);
    EXPECT_EQ(pass.curLevel(), 1);

    player.tap("GoldPassPayPop/buyButton");
    game.wait(1);
    EXPECT_FALSE(DB::Pass().isBuy());
    EXPECT_FALSE(player.sees("GoldPassPayPop"));
}

// The screen's pictures, the period's header and the icons of the levels' rewards, which the tables name, wait on the
// atlas's pages while the pass's button shows on the home screen, at the sizes that the screen draws them, so that its
// first frame finds them all and begins its rising picture at once instead of a frame later.
TEST_F(GoldPass, HomeHoldsTheHeaderAndTheIconsOfTheRewardsReadyForItsScreen) {
    restAtHome();
    const Ref<Node> screen = tapForTheFirstFrameOf("GoldPass", "PassPop");
    ASSERT_TRUE(screen);
    EXPECT_EQ(expectOnThePagesAsDrawn(*screen, {"topBg"}), 1) << "the header";
    EXPECT_GT(expectOnThePagesAsDrawn(*screen, {"freeRewardIcon", "paidRewardIcon"}), 4);
}

TEST_F(GoldPass, BeforeTheServerAnswersItFollowsThePlayersLevelAndStartsNothing) {
    game.server().stop();
    game.restart();
    GTimeServer::GetServerTime(0);
    game.frames(2);
    ASSERT_FALSE(GTimeServer::IsServerTime());
    EXPECT_EQ(PassPeriodMgr::ins().GetActivityState(), ActivityState::During);
    EXPECT_EQ(PassPeriodMgr::ins().GetActivityEndSeconds(), PassPeriodMgr::noServerTimeSeconds);
    DB::User().Level = 8;
    EXPECT_EQ(PassPeriodMgr::ins().GetActivityState(), ActivityState::NoStart);
    EXPECT_EQ(BasePass::TimeBattle().GetActivityState(), ActivityState::NoStart);
    DB::User().Level = 10;
    EXPECT_EQ(BasePass::TimeBattle().GetActivityState(), ActivityState::During);
}

}  // namespace

namespace {

// A player at level 12 on the board finds five features due at once: the collect ranking's notice, the follow-us
// offer, the gold pass of the new period, the gold pig and the rate prompt, in that order in the chain.
class AutomaticPopsWithTheGoldPass : public PassFixture {
protected:
    AutomaticPopsWithTheGoldPass() : PassFixture(DateTime(2026, 1, 10, 12, 0, 0), R"({"firstRateOpenLevel": 11})") {}
    void SetUp() override { player.startSeasoned(12); }

    static size_t waiting() { return GUIManager::popLayers().size() + GUIManager::getAutoPopLayer(); }
};

TEST_F(AutomaticPopsWithTheGoldPass, TheBoardKeepsTheFirstThreeInChainOrderAndAHomeToBuildNone) {
    game.wait(1);
    EXPECT_EQ(waiting(), 3u);
    for (const std::string_view name : {"CollectRankingActivityPrepare", "FaceBookFollowUsPanel", "PassPop"}) {
        const auto shown = GUIManager::popLayers();
        ASSERT_EQ(shown.size(), 1u) << name;
        EXPECT_EQ(shown.back()->className(), name);
        shown.back()->ForceClose();
        game.wait(0.5);
    }
    EXPECT_EQ(waiting(), 0u);
    EXPECT_TRUE(DB::User().GoldPigUnlockFirstEnterBattle) << "the pig was due, and was dropped";

    // The rate prompt, dropped too, is still due; coming home to build drops it again.
    player.setItem(Gold, 100000);
    goHome();
    game.wait(1);
    EXPECT_EQ(waiting(), 0u);
    player.setItem(Gold, 0);
    player.tap("LayerHome/playBtn");
    game.wait(2);
    EXPECT_TRUE(GUIManager::findPop("RatePop"));
}

}  // namespace
