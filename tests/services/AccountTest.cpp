/*
 * Drives the settings panel as a player would, starting from a guest session at level 2, and
 * checks what the screen shows against the saved data and the requests that reached the test
 * server. SetUp must sign in, go home and open the settings in that order, because the tests tap
 * buttons on that panel straight away.
 */
#include <nlohmann/json.hpp>

#include "framework/language/GWord.h"
#include "services/ServicesFixture.h"
#include "services/account/LoginGuideManager.h"

namespace {

class AccountTest : public ServicesTest {
protected:
    void SetUp() override {
        startAsGuest(2);
        goHome();
        player.tap("settingBtn");
    }
};

TEST_F(AccountTest, SignsInAndOutAndKeepsTheProgress) {
    game.vendors.social.token = "social-token";
    player.tap("loginBtn");
    EXPECT_FALSE(player.sees("buttons/apple"));
    player.tap("buttons/google");
    player.waitFor("hasLogin");
    const ServerRequest form = requests("/connect/token").back();
    EXPECT_EQ(form.parameter("provider"), "google");
    EXPECT_FALSE(form.parameter("guest_external_token").empty());

    game.wait(2);
    player.tap("loginOut");
    player.tap("PopOk/okBtn");
    player.waitFor("noLogin");
    EXPECT_EQ(DB::User().Level.Get(), 2);
}

TEST_F(AccountTest, ARefusedSignInSaysSo) {
    game.vendors.social.token = "";
    player.tap("loginBtn");
    // Both rounds show the same message, yet the vendor is asked once, so the offline round fails
    // before it gets that far.
    for (const bool isOnline : {true, false}) {
        game.device.reachable = isOnline;
        player.tap("buttons/google");
        player.waitFor("PopOk");
        EXPECT_TRUE(player.reads(GWord::SIGN_IN_FAIL()));
        player.tap("PopOk/okBtn");
        ASSERT_TRUE(isGone("PopOk"));
    }
    EXPECT_TRUE(player.sees("noLogin"));
    EXPECT_EQ(game.vendors.social.journal.names("signIn").size(), 1u);
}

TEST_F(AccountTest, APayerWithoutALoginIsInvitedOnce) {
    DB::Account().Token = "";
    LoginGuideManager& guide = LoginGuideManager::Instance();
    for (const bool isInvited : {true, false}) {
        // Set again in both rounds, so the second refusal comes from the earlier invitation and
        // not from a missing payment.
        guide.isPay = true;
        guide.TryPop();
        game.wait(0.5);
        EXPECT_EQ(player.sees("LoginPanel"), isInvited);
        player.back();
        ASSERT_TRUE(isGone("LoginPanel"));
    }
}

TEST_F(AccountTest, CopiesTheIdAndDeletesTheAccount) {
    // Copied now, because the account is gone by the time the store is asked about this id.
    const std::string userId = DB::Account().Userid;
    player.tap("_uidBtn");
    EXPECT_EQ(game.device.clipboard, userId);

    game.wait(4);
    player.tap("_btnClearAccount");
    player.tap("PopOk/okBtn");
    EXPECT_TRUE(isGone("_btnClearAccount"));
    EXPECT_EQ(requests("/data", "DELETE").at(0).body, R"({"GuestDeviceid":""})");
    EXPECT_FALSE(game.server().store.exists(userId));
    EXPECT_EQ(DB::User().Level.Get(), 1);
}

TEST_F(AccountTest, ADeletionWithoutAnAnswerChangesNothing) {
    // The request is held without a reply, so the failure text can come only from the client
    // giving up, here within 12 seconds.
    game.server().traffic.script({.path = "/data", .method = "DELETE", .hold = true});
    player.tap("_btnClearAccount");
    player.tap("PopOk/okBtn");
    EXPECT_TRUE(game.waitUntil([&] { return player.reads(GWord::DelAccountFail()); }, 12));
    EXPECT_TRUE(DB::Account().IsLogin());
    EXPECT_EQ(DB::User().Level.Get(), 2);
}

}  // namespace
