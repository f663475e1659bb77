/*
 * Feeds the game bad data from the server or the device and checks that the save survives: huge
 * replies, negative counts, a token the server does not know, and fields that cannot be read. Most
 * tests first let a sound value reach the server with settle(), then do the damage, and compare
 * the game, the device and the server afterwards. Time is the game's own, except in the first
 * test, which measures real seconds per frame.
 */
#include <chrono>

#include "SaveFixture.h"
#include "data/DBUtils.h"
#include "data/player/Account.h"
#include "data/player/User.h"
#include "shell/ui/GUIManager.h"
#include "support/Sanitizers.h"

namespace {

using enum MyItemType;

// A server whose replies are damaged or forged, against the save of a logged-in guest.
class HostileServerTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        loginAsGuest();
    }

    // The start-up's read-back of the counts, run to its end. False if it failed.
    bool readBack() {
        // An empty optional means that no answer has come yet, which a plain false could not be
        // told from. If the wait ends without one, that counts as a failure.
        std::optional<bool> outcome;
        DBUtils::SyncServerData(false, false, 0, [&](bool ok) { outcome = ok; });
        game.waitUntil([&] { return outcome.has_value(); });
        return outcome.value_or(false);
    }
};

TEST_F(HostileServerTest, AReplyOfAQuarterMillionKeysIsReadWithoutFreezingTheGame) {
    Json wide = Json::object();
    for (int i = 0; i < 200'000; ++i) wide[fmt::format("User.items.k{}", i)] = i;
    changeServerSave(wide);

    double longestFrame = 0;
    // The hook stands around each frame and has to call runFrame() itself, or the game would not
    // advance. The longest frame is kept and not the sum, since a long load is fine as long as no
    // single frame stalls.
    game.aroundFrame = [&](const std::function<void()>& runFrame) {
        const auto start = std::chrono::steady_clock::now();
        runFrame();
        longestFrame =
            std::max(longestFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    readBack();
    // The hook refers to longestFrame, a local variable, so it must be gone before the test
    // returns.
    game.aroundFrame = nullptr;
    // The release build takes a fraction of a second; the sanitizers, watching every access, many times that.
    EXPECT_LT(longestFrame, underSanitizers ? 15 : 5) << "a frame took " << longestFrame << " s";
    EXPECT_EQ(DB::User().getItem(Gold), 300);
}

TEST_F(HostileServerTest, ACountBelowZeroFromTheServerIsNotTaken) {
    DB::User().changeItem(Gems, 5);
    settle();
    for (const auto& [kind, forged] : {std::pair(Gems, -1000), std::pair(Gold, -1), std::pair(Gems, INT32_MIN)}) {
        const int owned = DB::User().getItem(kind);
        changeServerSave({{"User.items." + enumName(kind), forged}});
        // Clearing the log in each round makes the expected count of 1 belong to this forged value
        // alone.
        Log::clear();
        EXPECT_TRUE(readBack());
        settle();
        EXPECT_EQ(DB::User().getItem(kind), owned) << enumName(kind) << " " << forged;
        EXPECT_EQ(device().getInt("User.items." + enumName(kind), 0), owned);
        // The server's forged count has to be overwritten too, or the next read-back would meet it
        // again.
        EXPECT_EQ(serverSave()["User"]["items"][enumName(kind)], owned);
        EXPECT_EQ(Log::count(fmt::format("count of {} is {}", kind, forged)), 1);
    }
    // A lower count that is sound still wins for gems.
    changeServerSave({{"User.items.Gems", 3}});
    readBack();
    EXPECT_EQ(DB::User().getItem(Gems), 3);
}

TEST_F(HostileServerTest, ATokenThatTheServerForgotLogsInAgainOnceAndTheQueueFollows) {
    const std::string account = DB::Account().Userid;
    DB::Account().Token = "a token the server never gave";
    restart();
    // Requests made before this point would spoil the count of logins below.
    traffic().forgetRequests();
    // This change is queued under the bad token. It can reach the server only after the new login,
    // which shows that the queue is kept and sent.
    DB::User().Level = 7;
    game.wait(25);
    EXPECT_EQ(traffic().requests("/connect/token").size(), 1u);
    EXPECT_EQ(serverSave()["User"]["level"], 7);
    EXPECT_EQ(DB::Account().Userid.Get(), account);
    EXPECT_NE(DB::Account().Token.Get(), "a token the server never gave");
    EXPECT_TRUE(GUIManager::popIsEmpty());
}

TEST_F(HostileServerTest, RefusalsThatGoOnLogInAgainEverMoreRarely) {
    // Longer frames keep the 600 seconds down to 2400 frames.
    game.options.frameSeconds = 0.25f;
    DB::Account().Token = "a token the server never gave";
    restart();
    traffic().script({.path = "/connect/token", .reply = ServerReply{500}});
    traffic().forgetRequests();
    DB::User().Level = 7;
    game.wait(600);
    // After 0, 30, 90, 210 and 450 seconds, where the posts are refused every ten.
    EXPECT_EQ(traffic().requests("/connect/token").size(), 5u);
    // The gaps between logins double from 30 to 240 seconds, so a sixth would come at 930, after
    // the end. The posts do not slow down: one every ten seconds makes about 60.
    EXPECT_GE(traffic().requests("/data", "POST").size(), 50u);
}

TEST_F(HostileServerTest, ADamagedFieldIsLoggedAndTakenFromTheServer) {
    DB::User().Level = 13;
    // The server needs the 13 before the device is damaged, or there would be nothing to restore
    // from.
    settle();
    for (const char* damage : {"thirteen", "{"}) {
        device().setString("User.level", damage);
        device().setString("User.finishTeacherIds", damage);
        Log::clear();
        restart();
        EXPECT_EQ(Log::count("The device's User.level is damaged"), 1) << damage;
        EXPECT_EQ(Log::count("The device's User.finishTeacherIds is damaged"), 1) << damage;
        // Before the read-back a damaged field has its default. The 1 must not be sent to the
        // server as if it were progress, which the last check of the round confirms.
        EXPECT_EQ(DB::User().Level.Get(), 1);
        EXPECT_TRUE(readBack());
        EXPECT_EQ(DB::User().Level.Get(), 13) << damage;
        EXPECT_EQ(device().getInt("User.level"), 13);
        EXPECT_EQ(serverSave()["User"]["level"], 13);
    }
}

}  // namespace
