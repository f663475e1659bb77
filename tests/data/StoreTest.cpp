/*
 * Checks the storage layer under the modules: how fields are declared, what form they take in the
 * preferences, and how they load when a value is damaged. A write through a field reaches the
 * device at once unless the call holds it back, so tests can read the raw text straight after it.
 * A restart then shows that the same text loads again. The last test covers the countdown that
 * runs a callback later.
 */
#include "SaveFixture.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/modules/chance/Bingo.h"
#include "data/modules/offers/Gift.h"
#include "data/player/Account.h"
#include "data/player/Ancient.h"
#include "data/player/Email.h"
#include "data/player/Story.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "data/store/DelayCallBack.h"
#include "data/sync/DataManager.h"
#include "platform/core/FrameTime.h"

using namespace DataCenter;

namespace {

using StoreTest = SaveTest;

TEST_F(StoreTest, DeclaresEveryFieldOnceUnderItsRule) {
    std::map<std::pair<DBStoreType, DBPutType>, int> fieldsByRule;
    for (const auto& [name, handle] : DataManager::I().DictCls) {
        for (const SavedField* field : handle->GetData().fields()) {
            // Counts fields by where they are stored and how they are put. A new field, or one
            // moved to another rule, changes the totals below.
            ++fieldsByRule[{field->type.kStore, field->type.kPut}];
            // With two fields of one name the lookup could return only one of them, and the
            // comparison would fail for the other.
            EXPECT_EQ(handle->GetData().findField(field->name), field) << name << "." << field->name;
        }
        EXPECT_THAT(device().keysWithPrefix(name + "."), testing::IsEmpty()) << "a new save writes nothing";
    }
    EXPECT_EQ(DataManager::I().DictCls.size(), 38u);
    EXPECT_EQ(fieldsByRule, (decltype(fieldsByRule){{{DBStoreType::Save, DBPutType::Remote}, 165},
                                                    {{DBStoreType::Save, DBPutType::Local}, 6},
                                                    {{DBStoreType::Permanent, DBPutType::Remote}, 19},
                                                    {{DBStoreType::Permanent, DBPutType::Local}, 99},
                                                    {{DBStoreType::None, DBPutType::Remote}, 7}}));
}

TEST_F(StoreTest, EachTypeHasItsDeviceFormAndSurvivesARestart) {
    DB::User().Level = 5;
    DB::User().AdFree = true;
    // This is 2^53 + 1, the first whole number that a double cannot hold. It is stored as text and
    // must not pass through a floating-point type.
    DB::User().EnergeTime = 9'007'199'254'740'993;
    DB::User().EnergyInfiniteTime.Set(MyItemType::EnergyInfinite, 7);
    DB::Track().PayAll = 2.99f;
    DB::Account().Name = "Zoë";
    DB::Ancient().CurBattleType = BattleType::battleCopy3;
    DB::Gift().setGiftData(GiftGearType::ConditionBranch, nullptr);
    DB::Story().FinishChpter.Add(1);
    // With false the addition is not written, so the device still holds [1].
    DB::Story().FinishChpter.Add(2, false);

    EXPECT_EQ(device().getInt("User.level"), 5);
    EXPECT_EQ(device().getInt("User.adFree"), 1);
    EXPECT_EQ(device().getFloat("Track.payAll"), 2.99f);
    for (const auto& [key, text] :
         std::map<std::string, std::string>{{"User.energeTime", "9007199254740993"},
                                            {"User.energyInfiniteTime", R"({"EnergyInfinite":7})"},
                                            {"Account.name", "Zoë"},
                                            {"Ancient.curBattleType", "3"},
                                            {"Gift.giftData", R"({"s13":null})"},
                                            {"Story.finishChpter", "[1]"}}) {
        EXPECT_EQ(device().getString(key), text);
    }

    restart();
    EXPECT_EQ(DB::User().Level, 5);
    EXPECT_TRUE(DB::User().AdFree);
    EXPECT_EQ(DB::User().EnergeTime, 9'007'199'254'740'993);
    EXPECT_EQ(DB::User().EnergyInfiniteTime.at(MyItemType::EnergyInfinite), 7);
    EXPECT_EQ(DB::Track().PayAll, 2.99f);
    EXPECT_EQ(DB::Account().GetName(), "Zoë");
    EXPECT_EQ(DB::Ancient().CurBattleType.Get(), BattleType::battleCopy3);
    EXPECT_EQ(DB::Gift().getGiftData(GiftGearType::ConditionBranch), nullptr);
}

TEST_F(StoreTest, ADamagedValueCostsNothingElse) {
    device().setString("User.level", "five");
    // One wrong element discards this whole list, the valid 1 included. In the email list below,
    // the null is skipped and "Hello" moves to index 0.
    device().setString("User.finishTeacherIds", R"([1,"x"])");
    device().setInt("User.rateCount", 2);
    device().setString("Email.localEmailList", R"([null,{"title":"Hello"}])");
    // The text breaks off, so this board has no orders and the failure is logged once. The orders
    // of the other board still load.
    device().setString("Order.orders.battle", "[{");
    device().setString("Order.orders.battleCopy1", R"([{"id":-4}])");
    // The first 2000000000 claims that many integers for the creators, though seven follow. The
    // last one claims as many mats and none follow. Loading must stop at the real end: the creator
    // keeps its shopCount of 3 and has no mats.
    device().setString("Products.compressDatas.battle",
                       R"([{"d":[7,0,1,1,1,0,0,0,0,0,2000000000,9,0,3,0,0,0,2000000000]}])");
    restart();

    EXPECT_EQ(DB::User().Level, 1);
    EXPECT_EQ(DB::User().FinishTeacherIds.Count(), 0);
    EXPECT_EQ(DB::User().RateCount, 2);
    EXPECT_EQ(DB::Email().LocalEmailList[0]->title, "Hello");
    EXPECT_FALSE(DB::Order().Orders.contains(BattleType::battle));
    EXPECT_EQ(Log::count("Order.orders: "), 1);
    EXPECT_EQ(DB::Order().getOrdersAll(BattleType::battleCopy1).at(0)->id, -4);
    const auto generator = DB::Products().getDatasWithCommon(BattleType::battle, false).at(0)->pcDatas.at(0);
    EXPECT_EQ(generator->shopCount, 3);
    EXPECT_TRUE(generator->mats.empty());
}

TEST_F(StoreTest, AListRefusesAnIndexOutsideIt) {
    DBList<int>& list = DB::Story().UnlockRoles;
    list.AddRange({1, 2, 3, 2});
    // Removes the first 2 only, which leaves [1,3,2].
    list.Remove(2);
    // Two elements from index 2 would end at 4, past the size of 3. Set(3, 9) fails too, since an
    // index equal to the size does not append. None of the refused calls changes the stored list.
    EXPECT_ANY_THROW(list.RemoveRange(2, 2));
    EXPECT_ANY_THROW(list.RemoveAt(-1));
    EXPECT_ANY_THROW(list.Set(3, 9));
    EXPECT_EQ(device().getString("Story.unlockRoles"), "[1,3,2]");
}

TEST_F(StoreTest, ANewPeriodStaysResetAfterARestart) {
    DB::Bingo().ReceivedRewardDict.Set(7, {.Step = 1});
    // The reset has to reach the device as well, or the claimed reward would load again.
    DB::Bingo().resetForNewPeriod();
    restart();
    EXPECT_EQ(DB::Bingo().ReceivedRewardDict.Count(), 0);
}

TEST_F(StoreTest, ACountdownRestartsAndFollowsTheTimeScale) {
    int runs = 0;
    // The countdown is found by its callback, so the same object goes to Start and Stop.
    const Callback<> run = [&] { ++runs; };
    for (int i = 0; i < 5; ++i) {
        // Each start replaces the countdown still running. The loop lasts 0.25 seconds, longer
        // than the delay of 0.1, yet nothing runs, because no more than 0.05 passes between two
        // starts.
        DelayCallBack::Start(0.1f, run);
        game.wait(0.05);
    }
    // At scale 0 the countdown stands still while a second passes. It goes on at scale 1 and runs
    // once for all five starts.
    FrameTime::setScale(0);
    game.wait(1);
    EXPECT_EQ(runs, 0);
    FrameTime::setScale(1);
    game.wait(1);
    EXPECT_EQ(runs, 1);

    DelayCallBack::Start(0.1f, run);
    // Stopping drops the short countdown entirely. Only the new delay of 1 counts, so nothing has
    // run after 0.5 seconds, and one run follows by 1.5.
    DelayCallBack::Stop(run);
    DelayCallBack::Start(1, run);
    game.wait(0.5);
    EXPECT_EQ(runs, 1);
    game.wait(1);
    EXPECT_EQ(runs, 2);
}

}  // namespace
