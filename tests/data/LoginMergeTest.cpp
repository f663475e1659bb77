/*
 * Follows a save through sign-in, sign-out and deletion, mainly where a device and an account each
 * have progress of their own. reachComparison() builds that conflict with two phones, choose()
 * settles it for one side, and restart() then shows whether the outcome was really stored. Other
 * tests cover logins that need no question, failures at different stages, and which fields outlive
 * an account.
 */
#include "SaveFixture.h"
#include "config/cf_const.h"
#include "data/DBUtils.h"
#include "data/login/DataCenterLoginMgr.h"
#include "data/modules/activities/TaskEvent.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/modules/chance/Bingo.h"
#include "data/player/Account.h"
#include "data/player/Ancient.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "data/records/Authentication.h"
#include "data/sync/DataManager.h"
#include "framework/events/EEvent.h"
#include "lab/play/Player.h"
#include "shell/dialogs/PopOk.h"
#include "shell/login/screens/LoginDataCompare.h"
#include "shell/ui/GUIManager.h"

using testing::IsEmpty;

namespace {

// The two sides never share a board or a room: the account has battle and room 1, the second phone
// battleCopy1 and room 101. Whatever is found later can so be traced to its side.
class LoginMergeTest : public SaveTest {
protected:
    // Leaves something in every layout of the save.
    static void play(BattleType board, int roomId) {
        DB::Products().getDatas(board).push_back({.d = {1001}});
        DB::Products().saveDatas(board);
        DB::Order().addOrders(board, {std::make_shared<OrderData>()});
        const auto room = std::make_shared<AncientData>();
        room->battleType = board;
        room->ancientId = roomId;
        room->finish = true;
        DB::Ancient().saveData(room);
    }

    // The first phone leaves level 3 on the account; the second, a guest at level 1, signs in to it.
    void reachComparison() {
        DB::User().Level = 3;
        play(BattleType::battle, 1);
        loginWithGoogle();
        // Taken before the switch of phones, because the second phone first gets a guest account
        // with another id.
        accountId = DB::Account().Userid;

        switchDevice("second");
        loginAsGuest();
        play(BattleType::battleCopy1, 101);
        // The coins, the task event and the bingo period exist on the second phone only, so the
        // tests can see whether they are dropped or kept.
        DB::User().changeItem(MyItemType::WishingCoin, 9);
        DB::TaskEvent().getData(TaskEventName::DailyEvent);
        DB::TaskEvent().saveData(TaskEventName::DailyEvent);
        DB::Bingo().Period = 4;
        loginWithGoogle();
        // A failed ASSERT leaves only this helper and not the test, which is why callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(GUIManager::findPop<LoginDataCompare>());
    }

    void choose(std::string_view side) {
        // The ok button must not be there until a side is picked, so nobody can confirm without a
        // choice.
        EXPECT_FALSE(player.sees("okBtn"));
        player.tap(side);
        player.tap("okBtn");
        settle();
    }

    Player player{game};
    std::string accountId;
};

TEST_F(LoginMergeTest, AFirstLoginUploadsTheDeviceSaveWithoutItsSecrets) {
    const auto logins = countEvents(EEventName::LoginOrDeleteAccount);
    loginAsGuest();
    const Json upload = Json::parse(posts().at(0));
    EXPECT_EQ(upload.size(), 38u);
    // A section with nothing in it is still sent, as an empty object, and counts among the 38.
    EXPECT_EQ(upload["Ads"], Json::object());
    EXPECT_EQ(upload["User"]["items"]["Gold"], 300);
    EXPECT_FALSE(upload["Account"].contains("token"));
    EXPECT_TRUE(GUIManager::popIsEmpty());
    EXPECT_EQ(*logins, 1);

    // The login has to come back from the device's save, without another sign-in.
    restart();
    EXPECT_TRUE(DataManager::I().bLogined);
    EXPECT_EQ(DataManager::I().sUid, game.server().store.users().at(0));
    EXPECT_EQ(DB::Account().LoginPlatform.Get(), "Guest");
}

TEST_F(LoginMergeTest, TheServerSaveReplacesTheDevicesForGood) {
    ASSERT_NO_FATAL_FAILURE(reachComparison());
    EXPECT_THAT(player.textOf("remoteUser/levelTxt"), testing::EndsWith(" 3"));
    EXPECT_THAT(player.textOf("localUser/levelTxt"), testing::EndsWith(" 1"));
    choose("remoteUser");
    EXPECT_EQ(DB::Battle().BagSlot, cf_const::values().bagSlotStart);

    restart();
    EXPECT_EQ(DB::Account().Userid.Get(), accountId);
    EXPECT_EQ(DataCenterLoginMgr::I().GetPlatformID(), 1);
    EXPECT_EQ(DB::User().Level, 3);
    // The phone's 9 coins are gone, as are its board and its room 101: the server's save replaces
    // and does not merge.
    EXPECT_EQ(DB::User().getItem(MyItemType::WishingCoin), 0);
    EXPECT_EQ(DB::Products().CompressDatas->keys(), std::vector{BattleType::battle});
    EXPECT_EQ(DB::Order().Orders->keys(), std::vector{BattleType::battle});
    EXPECT_EQ(DB::TaskEvent().Datas.Count(), 0);
    EXPECT_TRUE(DB::Ancient().checkFinishRoom(1));
    EXPECT_FALSE(DB::Ancient().checkFinishRoom(101));
    // The bingo period is the exception and keeps the phone's value, as it also does when an
    // account is deleted.
    EXPECT_EQ(DB::Bingo().Period, 4);
}

TEST_F(LoginMergeTest, TheDeviceSaveReplacesTheServers) {
    ASSERT_NO_FATAL_FAILURE(reachComparison());
    choose("localUser");
    EXPECT_EQ(DB::Account().Userid.Get(), accountId);
    EXPECT_EQ(serverSave()["User"]["level"], 1);
    // The first phone's board has to vanish from the server, so the upload replaces the old save
    // and does not just add to it.
    EXPECT_FALSE(serverSave()["Products"]["compressDatas"].contains("battle"));
}

TEST_F(LoginMergeTest, ClosingTheComparisonSignsOutOnce) {
    ASSERT_NO_FATAL_FAILURE(reachComparison());
    const auto signOuts = countEvents(EEventName::LogOutAccount);
    // The reference keeps the dialog alive after onBackKey(), so that close() can be called on it
    // a second time. Both ask for the same sign-out, and it must happen once.
    const Ref<BasePop> pop = GUIManager::popLayers().back();
    pop->onBackKey();
    pop->close();
    settle();
    EXPECT_EQ(*signOuts, 1);
    EXPECT_FALSE(DB::Account().IsLogin());
    EXPECT_EQ(device().getString("Account.loginPlatform"), "");
    // Signing out here leaves the phone's own progress in place.
    EXPECT_EQ(DB::User().getItem(MyItemType::WishingCoin), 9);
}

TEST_F(LoginMergeTest, QuittingAtTheComparisonLeavesTheGuest) {
    ASSERT_NO_FATAL_FAILURE(reachComparison());
    // With no choice made, the Google login was not stored, so the guest from before is still the
    // one logged in.
    restart();
    EXPECT_TRUE(DB::Account().IsLogin());
    EXPECT_EQ(DB::Account().LoginPlatform.Get(), "Guest");
}

TEST_F(LoginMergeTest, UnsentChangesAndADamagedFieldDoNotMakeTheSavesDiffer) {
    loginAsGuest();
    DB::User().Level = 2;
    settle();
    changeServerSave({{"User.finishTeacherIds", "damaged"}});
    DB::User().changeItem(MyItemType::Gold, -1);
    // There is no settle() before this, so the lost coin is still unsent when the game restarts.
    // The next login must send it, taking 300 to 299, and not ask which save to keep.
    DataCenterLoginMgr::I().SignOut(false);
    restart();
    loginAsGuest();
    EXPECT_TRUE(GUIManager::popIsEmpty());
    EXPECT_EQ(serverSave()["User"]["items"]["Gold"], 299);
}

TEST_F(LoginMergeTest, OnlyASocialSignInShowsItsFailure) {
    std::vector<GuestLoginState> states;
    EEvent::ins().On(EEventName::Guest_Login, [&](GuestLoginState state) { states.push_back(state); });
    // GET fails the reading of the server's save and POST the upload. The script answers twice
    // with 500, once for the guest and once for the Google login.
    for (const char* failingMethod : {"GET", "POST"}) {
        SCOPED_TRACE(failingMethod);
        traffic().script({.path = "/data", .method = failingMethod, .reply = ServerReply{500}, .times = 2});
        loginAsGuest();
        EXPECT_TRUE(GUIManager::popIsEmpty());
        loginWithGoogle();
        // The guest's failure showed no dialog, and this one is removed as it is found, so the
        // second round starts without any.
        EXPECT_TRUE(GUIManager::findRemovePop<PopOk>());
        EXPECT_FALSE(DB::Account().IsLogin());
        EXPECT_FALSE(DataManager::I().bLogined);
    }
    EXPECT_EQ(states.at(0), GuestLoginState::Fail);

    loginAsGuest();
    // A social sign-in that fails while a guest is logged in shows its dialog but must not log the
    // guest out.
    DataCenterLoginMgr::I().LoginFinish(Authentication::PlatformType::Facebook, 1, nullptr);
    EXPECT_TRUE(GUIManager::findPop<PopOk>());
    EXPECT_EQ(DB::Account().LoginPlatform.Get(), "Guest");
}

TEST_F(LoginMergeTest, AnAbortedReadFailsSilently) {
    // The reply is held back, so the abort comes while the read is still waiting.
    traffic().script({.path = "/data", .hold = true});
    loginWithGoogle();
    DataCenterLoginMgr::I().AbortSignIn();
    settle();
    EXPECT_TRUE(GUIManager::popIsEmpty());
    EXPECT_EQ(DataCenterLoginMgr::I().pAuth, nullptr);
}

TEST_F(LoginMergeTest, AGemGainWhileLoggedOutFailsAndStartsALogin) {
    bool failed = false;
    DB::User().changeItem(MyItemType::Gems, 10, "test", {}, true, [&] { failed = true; });
    // The callback runs at once, before any login. The gain itself starts a login, which is
    // complete after settle(), but the 10 gems are not added later: the count is 100.
    EXPECT_TRUE(failed);
    EXPECT_FALSE(DBUtils::CheckLoginAndNet());
    settle();
    EXPECT_TRUE(DBUtils::CheckLoginAndNet());
    EXPECT_EQ(DB::User().getItem(MyItemType::Gems), 100);
}

TEST_F(LoginMergeTest, DeletionKeepsOnlyThePermanentFields) {
    loginAsGuest();
    // Read before the sign-out, since the key of the stored queue checked below contains it.
    const std::string userId = DB::Account().Userid;
    play(BattleType::battleCopy1, 101);
    // Written straight to the device for a board that was not played, so the deletion has to go by
    // what is stored and not only by what is loaded.
    device().setString("Products.saveProductDatas.battleCopy2", "[{}]");
    DB::User().changeItem(MyItemType::Gold, -100);
    DB::Track().OpenAppCount = 7;
    DB::Bingo().Period = 4;

    DataCenterLoginMgr::I().SignOut();
    EXPECT_GT(DB::Battle().BagSlot, 0);
    EXPECT_EQ(DB::Battle().BagCreatorSlot, cf_const::values().bagCreatorSlotStart);
    // A permanent field changed after the deletion must still be written: 7 becomes 8, and the
    // wait gives the save time to reach the device before the restart.
    ++DB::Track().OpenAppCount;
    game.wait(2);
    restart();

    for (const char* prefix : {"Products.", "Order.orders", "Ancient.", "User."}) {
        EXPECT_THAT(device().keysWithPrefix(prefix), IsEmpty());
    }
    EXPECT_THAT(device().keysWithPrefix("DispatchQueueStorage." + userId), IsEmpty());
    // The 200 left after spending are gone, and a new save starts with 300.
    EXPECT_EQ(DB::User().getItem(MyItemType::Gold), 300);
    EXPECT_EQ(DB::Track().OpenAppCount, 8);
    EXPECT_EQ(DB::Bingo().Period, 4);
}

}  // namespace
