/*
 * Puts store rows through StoresMgr::TakeEntry, directly or by tapping the store, and checks the
 * gems shown, the gems on the server, the purchase records and the buy events. SetUp lays the
 * tables before the game starts and notes the first balance after it. Tests that must look before
 * the server has answered call TakeEntry themselves; the others use take(), which leaves time for
 * the answer.
 */
#include "board/bag/MyItemManager.h"
#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/modules/board/Battle.h"
#include "data/player/Store.h"
#include "data/player/Track.h"
#include "data/player/Vip.h"
#include "economy/EconomyFixture.h"
#include "economy/rewards/screens/RewardPop.h"
#include "framework/events/EEvent.h"
#include "offers/StoresMgr.h"

namespace {

class StoresMgrTest : public EconomyTest {
protected:
    // The values are the row ids in cfbt_stores below, so the order here must follow the table:
    // GemPack is 1 and Branch is 6.
    enum Row { GemPack = 1, NoAds, Gift, Broken, Pig, Branch };
    static constexpr int dough = 1003;

    void SetUp() override {
        TestTables::setConstants(R"({"bannerStartLevel": 1, "vipAndroidStartPoint": 0})");
        // Reward 3 gives 5 gems and 2 bag slots a take, so one take of Gift expects slots + 2 and
        // two expect slots + 4.
        TestTables::patch("cfbt_reward", R"({"1": {"id": 1, "items": "2,100"}, "2": {"id": 2, "items": "5,1"},
                                             "3": {"id": 3, "items": "2,5|13,60|10,2", "products": "1001"}})");
        // Rows 4, 5 and 6 carry no rewardId. Row 4 shares giftType 3 with the gift and so has
        // nothing to give, while 5 and 6 are granted without one.
        TestTables::replace("cfbt_stores", R"({
            "1": {"id": 1, "giftType": 1, "showType": 1, "rewardId": 1, "usd": 4.99, "icon": "gems1"},
            "2": {"id": 2, "giftType": 2, "showType": 1, "rewardId": 2, "usd": 3.99},
            "3": {"id": 3, "giftType": 3, "rewardId": 3, "usd": 1}, "4": {"id": 4, "giftType": 3, "usd": 1},
            "5": {"id": 5, "giftType": 6, "usd": 1}, "6": {"id": 6, "giftType": 8, "usd": 1}})");
        start();
        gemsAtFirst = gems();
        EEvent::ins().On(
            EEventName::IapBuyCallBack,
            Callback<bool, const cfbt_stores*>([this](bool succ, const cfbt_stores*) { results.push_back(succ); }));
    }

    bool take(Row row) {
        const bool hasStarted = StoresMgr::TakeEntry(DataCfg::cfbt_storess().at(row));
        game.wait(0.5);
        return hasStarted;
    }

    static bool hasPaid() { return DB::Track().BuyNum > 0 || DB::Vip().Point > 0; }

    int gemsAtFirst = 0;
    std::vector<bool> results;
};

TEST_F(StoresMgrTest, GemsReachTheServerBeforeTheyShow) {
    player.tap("TopBar/storeBtn");
    player.tap("Store/=$4.99");
    player.waitFor("RewardPop/=x100");
    EXPECT_EQ(gemsOnServer(), gemsAtFirst + 100);
    EXPECT_EQ(gems(), gemsAtFirst + 100);
    EXPECT_EQ(DB::Vip().Point.Get(), 5);
    EXPECT_EQ(DB::Track().BuyNum.Get(), 1);
    // The f matters: the float nearest to 4.99 does not equal the double 4.99.
    EXPECT_EQ(DB::Track().PayFirst.Get(), 4.99f);
    EXPECT_EQ(results, std::vector{true});
}

TEST_F(StoresMgrTest, ASecondTakeWhileTheServerThinksIsRefused) {
    const cfbt_stores& row = DataCfg::cfbt_storess().at(GemPack);
    EXPECT_TRUE(StoresMgr::TakeEntry(row));
    // The first take has had no time to finish, so this one is refused. Its wait then lets the
    // first pay, and 100 gems arrive rather than 200.
    EXPECT_FALSE(take(GemPack));
    EXPECT_EQ(gems(), gemsAtFirst + 100);
}

TEST_F(StoresMgrTest, ARowThatGrantsNothingChangesNothing) {
    EXPECT_FALSE(take(Broken));
    EXPECT_EQ(results, std::vector{false});
    EXPECT_FALSE(hasPaid() || GUIManager::findPop<RewardPop>());
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 0);
}

// The take is booked whole: the pay record is made at once, and the rewards that the server refused wait, across a
// quit, for its next answer.
TEST_F(StoresMgrTest, GemsThatTheServerRefusesStayOwedAndArePaidOnce) {
    const int slots = DB::Battle().BagSlot;
    refuseSaves();
    // The take uses up this recorded extra even though the server refuses. The dough then comes
    // later, with the owed rewards.
    DB::Store().SetRewardData(Gift, DataCfg::cfbt_rewards().at(3), {{dough, 1}});
    EXPECT_TRUE(take(Gift));
    EXPECT_EQ(results, std::vector{true});
    EXPECT_EQ(gems(), gemsAtFirst);
    EXPECT_FALSE(GUIManager::findPop<RewardPop>());
    EXPECT_EQ(DB::Battle().BagSlot.Get(), slots);
    EXPECT_EQ(DB::Track().BuyNum.Get(), 1);
    EXPECT_FALSE(DB::Store().GetRewardData(Gift));

    // The server still refuses during this quit, so the debt must come back from the save. The
    // second restart, after the payment, shows that nothing is paid twice.
    restart();
    EXPECT_EQ(gems(), gemsAtFirst);
    game.server().traffic.heal();
    game.wait(15);
    restart();
    EXPECT_EQ(gems(), gemsAtFirst + 5);
    EXPECT_EQ(gemsOnServer(), gemsAtFirst + 5);
    EXPECT_EQ(onDesk(wheat), 1);
    EXPECT_EQ(onDesk(dough), 1);
    EXPECT_EQ(DB::Battle().BagSlot.Get(), slots + 2);
    EXPECT_EQ(DB::Track().BuyNum.Get(), 1);
    EXPECT_EQ(DB::Store().OwedRewards.Count(), 0);
}

// A quit while the pig's gems wait for the server neither loses them nor leaves them in the pig to be taken again.
TEST_F(StoresMgrTest, APigTakenJustBeforeAQuitPaysOnce) {
    DB::User().GoldPigAmount = 70;
    game.server().traffic.script({.path = "/data", .method = "POST", .hold = true});
    EXPECT_TRUE(StoresMgr::TakeEntry(DataCfg::cfbt_storess().at(Pig)));
    // Two frames are enough to empty the pig, while the held request keeps the 70 gems from
    // showing.
    game.frames(2);
    EXPECT_EQ(DB::User().GoldPigAmount.Get(), 0);
    EXPECT_EQ(gems(), gemsAtFirst);

    restart();
    game.server().traffic.heal();
    game.wait(15);
    EXPECT_EQ(gems(), gemsAtFirst + 70);
    EXPECT_EQ(DB::User().GoldPigAmount.Get(), 0);
    // The pig is empty now, so taking it again adds nothing.
    take(Pig);
    EXPECT_EQ(gems(), gemsAtFirst + 70);
    restart();
    EXPECT_EQ(gems(), gemsAtFirst + 70);
}

TEST_F(StoresMgrTest, AGiftGrantsEveryKindAndItsRecordedExtraOnlyOnce) {
    const int slots = DB::Battle().BagSlot;
    const int mostSlots = MyItemManager::getBagSlotMax(BagType::Common);
    DB::Store().SetRewardData(Gift, DataCfg::cfbt_rewards().at(3), {{dough, 1}});
    take(Gift);
    take(Gift);
    restart();
    EXPECT_EQ(DB::Battle().BagSlot.Get(), slots + 4);
    EXPECT_EQ(MyItemManager::getBagSlotMax(BagType::Common), mostSlots + 4);
    EXPECT_TRUE(DB::User().isEnergeInfinite(MyItemType::Energy));
    EXPECT_EQ(onDesk(wheat), 2);
    EXPECT_EQ(onDesk(dough), 1);
}

TEST_F(StoresMgrTest, RemovingAdsEndsTheBannerAndLeavesTheList) {
    // Without a banner at the start, its absence at the end would prove nothing.
    ASSERT_TRUE(game.vendors.ads.isBannerShown());
    player.tap("TopBar/storeBtn");
    player.tap("Store/CellAds/btn");
    player.tap("RewardPop/okBtn");
    EXPECT_FALSE(player.sees("Store/CellAds"));
    player.tap("Store/closeBtn");
    game.wait(2);
    EXPECT_FALSE(game.vendors.ads.isBannerShown());
}

TEST_F(StoresMgrTest, ThePigAndTheBranchGiftNeedNoRewardRow) {
    DB::User().GoldPigAmount = 70;
    take(Pig);
    take(Branch);
    EXPECT_EQ(gems(), gemsAtFirst + 70);
    EXPECT_EQ(DB::User().GoldPigAmount.Get(), 0);
    // Both rows count as purchases, though the 70 gems come from the pig alone.
    EXPECT_EQ(DB::Track().BuyNum.Get(), 2);
}

}  // namespace
