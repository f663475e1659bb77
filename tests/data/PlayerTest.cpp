/*
 * Checks what belongs to the player: items and levels, name, payment days, energy purchases, and
 * the takeover of older keys. Item changes run through DB::User(), and the fixture records two
 * kinds of answer to them, shortages and applied changes. The expected numbers build on a new
 * save, which has 300 Gold, 100 Energy and no Star. Tests of stored data write preferences first
 * and restart, so that the modules load them.
 */
#include "SaveFixture.h"
#include "config/rows/StoreRows.h"
#include "data/modules/board/Battle.h"
#include "data/player/Account.h"
#include "data/player/Ancient.h"
#include "data/player/Store.h"
#include "data/player/Story.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "support/TestTables.h"

using enum MyItemType;
using testing::ElementsAre;

namespace {

class PlayerSaveTest : public SaveTest {
protected:
    // Replaces the base SetUp and so has to call open() itself. It does this first, because the
    // listeners belong to the game that open() starts.
    void SetUp() override {
        open();
        EEvent::ins().On(EEventName::MyItemNotEnough, [this](MyItemType kind) { shortages.push_back(kind); });
        DB::User().onChangeItemAdd([this](MyItemType kind, int count, int delta, const std::string& tag) {
            // The entry holds the kind, the count after the change, the change and the tag. A
            // change without a tag therefore ends in a space.
            heard.push_back(fmt::format("{} {} {} {}", kind, count, delta, tag));
        });
    }

    std::vector<MyItemType> shortages;
    std::vector<std::string> heard;
};

TEST_F(PlayerSaveTest, AChangeIsAppliedWholeOrNotAtAll) {
    std::string outcomes;
    const auto change = [&](ItemCounts deltas) {
        DB::User().changeItems(
            deltas, "shop", [&] { outcomes += "y"; }, true, [&] { outcomes += "n"; });
    };
    // Energy is one short, 100 - 101, so the Gold is not taken either. Star is short as well, but
    // only the first shortage in the list is reported.
    change({{Gold, -10}, {Energy, -101}, {Star, -1}});
    // Spending exactly what is there is allowed. The change of 0 is not announced.
    change({{Gold, -300}, {Star, 0}, {Energy, 5}});
    EXPECT_EQ(outcomes, "ny");
    EXPECT_THAT(shortages, ElementsAre(Energy));
    EXPECT_THAT(heard, ElementsAre("Gold 0 -300 shop", "Energy 105 5 shop"));

    // From 105 the sum would overflow an int. The count stops at the largest int instead of
    // turning negative.
    change({{Energy, std::numeric_limits<int>::max()}});
    EXPECT_EQ(DB::User().getItem(Energy), std::numeric_limits<int>::max());
}

TEST_F(PlayerSaveTest, InfiniteEnergyIsFreeOnlyOnServerTime) {
    DB::User().EnergyInfiniteTime.Set(EnergyInfinite, 1);
    DB::User().changeItem(Energy, -1);
    // Until the server's time is known the energy is paid for, 100 - 1 = 99. The call asks for the
    // time, and settle() lets the answer arrive.
    GTimeServer::GetServerTime();
    settle();
    // The 500 exceed the 99 left but are neither refused nor charged. EnergyExtra is not covered
    // and still goes down.
    DB::User().changeItems({{Energy, -500}, {EnergyExtra, -1}});
    EXPECT_THAT(heard, ElementsAre("Energy 99 -1 ", "EnergyExtra 99 -1 "));
}

TEST_F(PlayerSaveTest, RoomsStayGrantedAndLossesGrantNothing) {
    // Room 1001 is granted twice but listed once. The product and the lost Star add no room.
    DB::User().changeItemsByRewards({RewardData().setRoom(1001), RewardData().setRoom(1001),
                                     RewardData().setProduct(11, 1), RewardData().setMyItem(Star, -1)});
    EXPECT_THAT(DB::Ancient().RewardRooms.Get(), ElementsAre(1001));

    DB::User()._SetItem(Room, 3);
    // Clearing takes the count from 3 down to 0, and this loss must not be read as a grant of
    // rooms.
    DB::User().ClearItem(Room);
    EXPECT_THAT(DB::Ancient().RewardRooms.Get(), ElementsAre(1001));

    DB::User().changeItemsByRewards({RewardData().setMyItem(BagExtraSlot, 1), RewardData().setMyItem(BagExtraSlot, 2)});
    EXPECT_EQ(DB::Battle().BagSlot, 3);
}

TEST_F(PlayerSaveTest, ALevelCostsItsStars) {
    // The row of the current level holds the price of the next: 5 stars at level 1, 1 star at
    // level 2.
    TestTables::replace("cfbt_levelExp", R"({"1": {"level": 1, "exp": 5}, "2": {"level": 2, "exp": 1}})");
    const auto levelUps = countEvents(EEventName::LevelUp);
    loginAsGuest();
    DB::User().addLevel();
    EXPECT_THAT(shortages, ElementsAre(Star));

    DB::User().changeItem(Star, 7);
    // The first call pays 7 - 5 = 2 stars. The two left would cover the price of 1, yet the second
    // call neither charges them nor raises the level.
    DB::User().addLevel();
    DB::User().addLevel();
    settle();
    EXPECT_EQ(*levelUps, 1);
    EXPECT_EQ(DB::User().getItem(Star), 2);
    EXPECT_EQ(serverSave()["User"]["level"], 2);
}

TEST_F(PlayerSaveTest, ADefaultNameIsMadeOnceAndAnOldOneWins) {
    EXPECT_EQ(DB::Account().GetName(), "Player14564800");
    // A later moment must not lead to a new name, so the one made first has to be kept.
    game.moveClock(5);
    EXPECT_EQ(DB::Account().GetName(), "Player14564800");
    EXPECT_FALSE(DB::Account().IsEditorName());

    device().setString("User.name", "Mia");
    EXPECT_EQ(DB::Account().GetName(), "Mia");
    EXPECT_EQ(device().getString("User.name"), "");
}

TEST_F(PlayerSaveTest, DaysWithoutPaymentCountAcrossNewYear) {
    DB::Track().PlayDays = 9;
    EXPECT_EQ(DB::Track().GetNoPaidDay(), 9);
    // Just the day of the year is stored. In the leap year 2024 December 30 is day 365, and
    // January 2 is day 2, so the count is 366 - 365 + 2 = 3.
    DB::Track().BuyTimeDay = DateTime(2024, 12, 30).dayOfYear();
    game.clock.setUtcSeconds(DateTime(2025, 1, 2).stamp());
    EXPECT_EQ(DB::Track().GetNoPaidDay(), 3);
}

TEST_F(PlayerSaveTest, EnergyPurchasesCountTowardTheDayLimit) {
    cfbt_storesEnergy entry;
    entry.dayBuyLimit = 1;
    entry.buyIntervalTime = 60;
    // The entry's id is left at 0, hence the key s0. One purchase uses up the limit of 1, while a
    // limit of -1 means no limit.
    DB::Store().AddStoreEnergyBuyCount(entry);
    EXPECT_FALSE(DB::Store().IsToDayCanBuy(entry));
    EXPECT_EQ(DB::Store().StoreEnergyBuyInfoDict.at("s0").NextBuyTime, GTimeServer::GetLocalTimeStamp() + 60);
    entry.dayBuyLimit = -1;
    EXPECT_TRUE(DB::Store().IsToDayCanBuy(entry));
}

TEST_F(PlayerSaveTest, OlderKeysAreTakenOver) {
    // Gold is found only in the combined value. Star is in both forms, and its own key wins, 6
    // over 4.
    device().setString("User.items", R"({"Gold":900,"Star":4})");
    device().setInt("User.items.Star", 6);
    device().setInt("Story.chapterId", 3);
    device().setString("Story.dialogs", "[7,8]");
    device().setString("Store.giftChooseDayBuyCount", R"({"s1":1,"a.b":2})");
    device().setString("Ancient.saveAncientData.battle", R"({"s2":{"ancientId":2,"openSteps":
        [{"BattleType":0,"AncientID":2,"Step":3,"SelectDecorateIndex":1}]}})");
    restart();
    // Deleting after the takeover and restarting again shows that the old list does not bring
    // dialog 7 back.
    DB::Story().delDialog(BattleType::battle, 7);
    settle();
    restart();

    EXPECT_EQ(DB::User().getItem(Gold), 900);
    EXPECT_EQ(DB::User().getItem(Star), 6);
    EXPECT_EQ(DB::Story().GetSaveChapterId(BattleType::battle), 3);
    EXPECT_THAT(DB::Story().GetSaveDialogs(BattleType::battle), ElementsAre(8));
    EXPECT_EQ(DB::Store().getBuyCount(1), 0);
    EXPECT_FALSE(device().has("Ancient.saveAncientData.battle"));
    EXPECT_EQ(device().getString("Ancient.saveAncientKey"), R"({"s2":0})");
    // The open step keeps its number, but the decoration index 1 of the old form is not taken over
    // and reads -1.
    const auto step = DB::Ancient().GetUnlockAncientData(2)->openSteps.at(0);
    EXPECT_EQ(step->Step(), 3);
    EXPECT_EQ(step->SelectDecorateIndex(), -1);
}

}  // namespace
