/*
 * Checks how rewards are read from text, shown, granted and kept when the server refuses them or
 * the game quits midway. RewardPop and RewardFly book a reward first and let dialogs and icons
 * follow, so the tests compare the balance with what the screen shows, then restart to see that
 * nothing is lost or paid twice. Products take a longer way than items: they wait in a cache for a
 * board of their kind and then appear on its desk. Refused grants are remembered as owed and paid
 * once the server answers.
 */
#include "board/areas/BattleAreaManager.h"
#include "data/login/DataCenterLoginMgr.h"
#include "data/modules/board/Products.h"
#include "data/player/Ancient.h"
#include "economy/EconomyFixture.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/rewards/screens/RewardFly.h"
#include "economy/rewards/screens/RewardPop.h"
#include "enums/BattleType.h"
#include "shell/ui/BaseScene.h"

namespace {

using enum MyItemType;

RewardData item(MyItemType kind, int count) {
    return RewardData().setMyItem(kind, count);
}

RewardData product(int id, int count) {
    return RewardData().setProduct(id, count);
}

TEST(RewardTextTest, CountsReadAsTheirKindAsks) {
    // The count means something different by kind: an amount, shortened from 10,000 on, for gold;
    // an id for a room, which therefore reads x1; minutes for infinite energy, where 60 stays 60m
    // but 90 becomes 1.5h; and a percentage for the buff.
    const std::tuple<MyItemType, int, std::string> cases[] = {
        {Gold, 0, ""},
        {Gold, 9999, "x9999"},
        {Gold, 10000, "x10.0k"},
        {Room, 1003, "x1"},
        {EnergyInfinite, 60, "60m"},
        {EnergyExtraInfinite, 90, "1.5h"},
        {BuffMergeDoubleProduct, 20, "20%"},
    };
    for (const auto& [kind, count, text] : cases) EXPECT_EQ(RewardUtils::getFormatCount(kind, count), text);
    EXPECT_EQ(RewardDataListExtend::ToRewardLogString({item(Gold, 500), product(10101, 2)}),
              "MyItem,1,500|Product,10101,2");
}

class RewardTest : public EconomyTest {
protected:
    void SetUp() override { start(); }
};

TEST_F(RewardTest, RewardTextsGiveWhatTheyCanReadAndEachItemOnce) {
    DB::Ancient().RewardRooms.Add(1003);
    // Gold entries stay separate, an unreadable count becomes 0 and a third field is ignored. Room
    // 1003 is dropped because it was recorded as rewarded above, while 1004 is kept. The empty
    // piece after the last bar adds nothing.
    EXPECT_EQ(RewardUtils::getRewardItemsByStr("1,10|1,20|1,abc|1,5,9|4,10|7,10|13,30|14,30|104,1003|104,1004|", true),
              std::vector({item(Gold, 10), item(Gold, 20), item(Gold, 0), item(Gold, 5), item(Energy, 10),
                           item(EnergyInfinite, 30), RewardData().setRoom(1004)}));
    // Products are merged by id, and a count that is missing, unreadable or not positive counts as
    // one. So 1001 gets 1 + 2 + 1 = 4 and 1003 gets 1 + 1 = 2. Unknown ids are left out.
    EXPECT_EQ(RewardUtils::getRewardProductsByStr("1001|1001,2|1003,0|1003,-4|abc,3|1001,x|99999", false),
              std::vector({product(wheat, 4), product(1003, 2)}));
}

TEST_F(RewardTest, TheDialogGrantsFirstAndTheCountersMoveWhenItsIconsLand) {
    const int before = gold();
    RewardPop::tryShow({item(Gold, 400), product(wheat, 2), item(Gold, 100)}, "Test");
    // Read without letting a frame pass: the grant is complete when tryShow returns, whatever
    // happens to the dialog.
    EXPECT_EQ(gold(), before + 500);
    EXPECT_EQ(DB::Products().getDeskCache(BattleType::battle), std::vector({wheat, wheat}));

    game.wait(1.5);
    // The two gold rewards share one cell, 400 + 100, so three rewards make two cells. The counter
    // in the top bar still shows the old sum, although the balance has already grown.
    EXPECT_EQ(player.findAll("RewardPop/productCell").size(), 2u);
    EXPECT_TRUE(player.sees("RewardPop/=x500") && player.sees("RewardPop/=x2"));
    EXPECT_EQ(player.textOf("TopBar/Gold/count"), std::to_string(before));

    player.tap("RewardPop/okBtn");
    game.wait(2.5);
    EXPECT_EQ(player.textOf("TopBar/Gold/count"), std::to_string(before + 500));
    EXPECT_EQ(onDesk(wheat), 2);

    restart();
    EXPECT_EQ(gold(), before + 500);
    EXPECT_EQ(onDesk(wheat), 2);
}

TEST_F(RewardTest, AProductWaitsForItsKindOfBoard) {
    constexpr int chocolate = 5101;
    TestTables::patch("cfbt_product_goldBlack", R"({"5101": {"battleType": -4}})");
    RewardPop::SaveRewardData({product(chocolate, 2)}, "Test", false);
    restart();
    // The main board is open after the restart, so the chocolate must neither land there nor be
    // lost.
    EXPECT_EQ(onDesk(chocolate), 0);

    TestTables::patch("cfbt_battleArea",
                      R"({"21": {"unlockCondition": "1,1", "openTime": "2000.1.1-2099.1.1", "openWeekTime": "1|7"}})");
    // The patched row opens the area, and the refresh comes before its board is entered. Only
    // there do both waiting products reach the desk.
    BattleAreaManager::ins().refresh();
    GBattle::init(BattleType::battleCopy21, BaseScene::canvasTrans());
    EXPECT_TRUE(game.waitUntil([] { return onDesk(chocolate) == 2; }));

    // Here an item for level boards goes to the main one, one for any board stays, and one for a time board waits.
    TestTables::patch("cfbt_product_battle",
                      R"({"1001": {"battleType": -3}, "1003": {"battleType": -1}, "1005": {"battleType": -2}})");
    const std::pair<int, BattleType> cases[] = {{wheat, BattleType::battle},
                                                {1003, BattleType::battleCopy21},
                                                {1005, BattleType::timeBattle},
                                                {chocolate, BattleType::battleCopy21}};
    for (const auto& [id, board] : cases) EXPECT_EQ(RewardFly::SaveProductData(id, 1, true), board) << id;
}

// A grant that the server refuses shows nothing and stays owed, all of it, until it answers; then it is paid once.
TEST_F(RewardTest, ARefusedDialogOwesItsRewardsUntilTheServerAnswers) {
    // Gold and gems are added together so that a half-paid grant shows as well: 5 of either kind
    // alone would give neither `before` nor `before + 10`.
    const int before = gold() + gems();
    bool hasFailed = false;
    refuseSaves();
    RewardPop::tryShow({item(Gold, 5), item(Gems, 5), product(wheat, 1)}, "Test", {}, false, [&] { hasFailed = true; });
    game.wait(1);
    EXPECT_TRUE(hasFailed);
    EXPECT_FALSE(GUIManager::findPop<RewardPop>());
    EXPECT_EQ(gold() + gems(), before);

    game.server().traffic.heal();
    restart();
    game.wait(3);
    EXPECT_EQ(gold() + gems(), before + 10);
    EXPECT_EQ(onDesk(wheat), 1);
    // Another restart with a willing server would pay again if the debt had not been struck off.
    restart();
    EXPECT_EQ(gold() + gems(), before + 10);
}

TEST_F(RewardTest, AQuitAtAnyMomentOfAFlightPaysOnce) {
    int flights = 0;
    const int goldBefore = gold(), gemsBefore = gems();
    // Zero quits before a single frame has passed, the others at later moments of the flight.
    // Totals are compared with the amounts before the loop, so after the third pass gold must be
    // up by 30, gems by 3 and wheat by 9, and a late second payment from an earlier pass is caught
    // too.
    for (const int frames : {0, 1, 2, 8, 30}) {
        RewardFly::AllRewardFly(Vec2(0), "Test", {item(Gold, 10), item(Gems, 1), product(wheat, 3)});
        ++flights;
        game.frames(frames);
        restart();
        EXPECT_EQ(gold(), goldBefore + 10 * flights) << frames;
        EXPECT_EQ(gems(), gemsBefore + flights) << frames;
        EXPECT_EQ(onDesk(wheat), 3 * flights) << frames;
    }
}

TEST_F(RewardTest, RefusedGemsAreOwedUntilTheServerAnswers) {
    const int before = gems();
    bool hasEnded = false;
    // The worst case: the server takes the gems, and only its reply is lost.
    game.server().traffic.script({.path = "/data", .method = "POST", .reply = ServerReply{500}, .afterHandling = true});
    // The player sees the old balance though the server already holds the 20 gems. When the reward
    // is sent again, it must be recognised and not added twice, which is why the server's own
    // figure is compared below as well.
    RewardFly::ItemFly(Gems, 20, "Test", {0, 0}, [&] { hasEnded = true; });
    game.wait(1);
    EXPECT_TRUE(hasEnded);
    EXPECT_FALSE(player.sees("RewardFly"));
    EXPECT_EQ(gems(), before);

    game.server().traffic.heal();
    game.wait(12);
    EXPECT_EQ(gems(), before + 20);
    EXPECT_EQ(gemsOnServer(), before + 20);
    restart();
    EXPECT_EQ(gems(), before + 20);
}

TEST_F(RewardTest, WhatIsOwedOutlastsARestartButNotTheAccount) {
    const int before = gems();
    // Refusal is switched on inside the helper, because healing the traffic ends it and the second
    // half needs it again.
    const auto earnWhileRefused = [&] {
        refuseSaves();
        RewardPop::tryShowEarned({item(Gems, 20), product(wheat, 1)}, "Test");
        game.wait(1);
    };
    earnWhileRefused();
    // The server still refuses during this restart, so the debt has to survive being loaded
    // without being paid.
    restart();
    EXPECT_EQ(gems(), before);
    game.server().traffic.heal();
    restart();
    EXPECT_EQ(gems(), before + 20);
    EXPECT_EQ(onDesk(wheat), 1);

    earnWhileRefused();
    // Signing out comes before the server answers, so the reward is still owed at that moment. The
    // next account starts with the same gems as the first did, and neither the 20 already paid nor
    // the 20 still owed may reach it.
    DataCenterLoginMgr::I().SignOut(true);
    game.server().traffic.heal();
    restart();
    EXPECT_EQ(gems(), before);
    EXPECT_EQ(onDesk(wheat), 0);
}

}  // namespace
