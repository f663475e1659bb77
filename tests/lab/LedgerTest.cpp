#include "lab/autoplay/Ledger.h"

#include <gmock/gmock.h>

#include "data/SaveFixture.h"
#include "data/login/DataCenterLoginMgr.h"
#include "data/player/User.h"
#include "data/sync/DataManager.h"
#include "lab/play/Player.h"
#include "platform/core/Log.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A guest at level 3 signs in with Google, plays that account to level 5 and signs out; then signs in as the guest
// again, and takes the guest's older save from the server.
class LedgerAccountsTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        game.aroundFrame = [this](const auto& runFrame) {
            ledger.followAccount(false);
            runFrame();
            ledger.followAccount(true);
        };
    }
    // The game goes before the ledger that its frames and its hooks tell.
    void TearDown() override { game.quit(); }

    // `meanwhile` runs while the device is signed out, with the guest's account id.
    void takeTheGuestSaveBack(const std::function<void(const std::string&)>& meanwhile) {
        loginAsGuest();
        const std::string guest = DataManager::I().sUid;
        DB::User().Level = 3;
        settle();
        loginWithGoogle();
        ASSERT_NE(DataManager::I().sUid, guest);
        DB::User().Level = 5;
        settle();
        DataCenterLoginMgr::I().SignOut(false);
        meanwhile(guest);
        loginAsGuest();
        player.tap("remoteUser");
        player.tap("okBtn");
        settle();
        EXPECT_EQ(DataManager::I().sUid, guest);
    }

    Ledger ledger{true};
    Player player{game};
};

TEST_F(LedgerAccountsTest, TakingBackTheSaveOfAnotherAccountMayLowerTheLevel) {
    ASSERT_NO_FATAL_FAILURE(takeTheGuestSaveBack([](const std::string&) {}));
    EXPECT_EQ(DB::User().Level, 3);
    EXPECT_THAT(ledger.savesReplaced, ElementsAre(HasSubstr("level 5 became 3 by signing in with Guest")));
}

TEST_F(LedgerAccountsTest, ASaveOtherThanTheDeviceLeftOnTheAccountFails) {
    ASSERT_NO_FATAL_FAILURE(takeTheGuestSaveBack([this](const std::string& guest) {
        game.server().store.change(guest, {{"User.level", 2}});
    }));
    EXPECT_EQ(DB::User().Level, 2);
    EXPECT_THAT(Log::failures(), ElementsAre(HasSubstr("a sign-in took from the server level 2 with 0 rooms")));
    Log::clear();
}

TEST_F(LedgerAccountsTest, DeletingTheAccountWipesTheLevel) {
    loginAsGuest();
    DB::User().Level = 3;
    settle();
    DataCenterLoginMgr::I().SignOut(true);
    EXPECT_THAT(ledger.savesReplaced, ElementsAre(HasSubstr("level 3 became 1 as the account was deleted")));
}

}  // namespace
