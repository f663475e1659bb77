
/*
 * Runs the login service against the test server without the home screens and records outcomes as
 * text, such as "Guest 1" for a success and "Google 0" for a failure. login() only starts the
 * work; a server reply needs further frames, so the tests step the game before they read the list.
 * The service is one shared instance that ignores a new login while another is running, so a login
 * that never ended would block the ones after it.
 */
#include "home/startup/LoginScene.h"
#include "platform/scene/Node.h"
#include "server/LocalServer.h"
#include "services/analytics/CrashReportBridge.h"
#include "services/login/OwnServerLogin.h"
#include "services/login/SdkLogin.h"
#include "support/BareTest.h"

namespace {

using namespace Authentication;
using testing::ElementsAre;
using testing::IsEmpty;

struct LoginTest : BareTest {
    void SetUp() override {
        game.startBare();
        buildEmptyScene();
        // The bridge needs frames to start up before it can pass reports on, so it is created and
        // run ahead of the test body.
        Node::create("CrashReports")->add<CrashReportBridge>();
        game.frames(2);
    }

    void login(PlatformType type) {
        OwnServerLogin::Instance().Login(type, [this](PlatformType platform, int result, const ServerInfo* info) {
            outcomes.push_back(fmt::format("{} {}", platform, result));
            // info is read only after a success, so a failure need not carry any data.
            if (result == 1) userId = info->data->user->UserId;
        });
    }
    TrafficControl& traffic() { return game.server().traffic; }
    std::vector<std::string> reports() { return game.vendors.crashReports.journal.names("recordException"); }

    std::vector<std::string> outcomes;
    std::string userId;
};

TEST_F(LoginTest, AGuestGetsATokenAndASecondLoginMeanwhileIsIgnored) {
    login(PlatformType::Guest);
    login(PlatformType::Google);
    game.frames(5);

    EXPECT_THAT(outcomes, ElementsAre("Guest 1"));
    EXPECT_THAT(game.server().store.users(), ElementsAre(userId));
    const ServerRequest seen = traffic().requests("/connect/token").at(0);
    EXPECT_EQ(seen.header("client-version"), game.settings.appVersion);
    // The body is compared as one string, so the order of the fields counts too. A guest's
    // external token is the device id.
    EXPECT_EQ(seen.body, "grant_type=external&scope=all.full_access&client_id=Kestrova&client_secret=" +
                             Settings::current().signingSecret + "&external_token=" + game.device.uniqueId +
                             "&provider=guest");
}

TEST_F(LoginTest, ASocialLoginExchangesTheProvidersToken) {
    // Unescaped, the & and = would split this token into extra form fields. The server has to end
    // up with the exact text.
    game.vendors.social.token = "a&b=c d";
    login(PlatformType::Google);
    game.frames(5);

    EXPECT_THAT(outcomes, ElementsAre("Google 1"));
    EXPECT_EQ(game.server().store.userOfIdentity("google", "a&b=c d"), userId);
    EXPECT_EQ(traffic().requests("/connect/token").at(0).parameter("guest_external_token"), game.device.uniqueId);
}

TEST_F(LoginTest, EveryBadReplyEndsTheLoginAsAFailure) {
    // In order: an HTTP error, cut-off JSON, a refusal by code, a success without data, and data
    // without a user. The last two show that code 1 alone is not enough.
    const ServerReply replies[] = {{404, "x"},
                                   {200, R"({"data":{"token":"hunter2)"},
                                   {200, R"({"code":0,"msg":"no"})"},
                                   {200, R"({"code":1})"},
                                   {200, R"({"code":1,"data":{"token":"hunter2"}})"}};
    for (const ServerReply& reply : replies) {
        traffic().script({.path = "/connect/token", .reply = reply, .times = 1});
        login(PlatformType::Guest);
        game.frames();
        EXPECT_THAT(std::exchange(outcomes, {}), ElementsAre("Guest 0")) << reply.body;
    }
    // Only the HTTP error is reported as an exception; the other four just end the login.
    EXPECT_THAT(reports(), ElementsAre("mergeCustom: HTTP url: " + game.server().url() +
                                       "/connect/token failed: Server send Error:404-Not Found-x"));
    EXPECT_EQ(Log::count("hunter2"), 0);
}

TEST_F(LoginTest, AnAbortedGuestLoginIsReportedLater) {
    login(PlatformType::Guest);
    OwnServerLogin::Instance().AbortGuestSignIn();
    // The outcome is not delivered inside the abort call but in the next frame, and the aborted
    // request adds none of its own.
    EXPECT_THAT(outcomes, IsEmpty());
    game.frames();
    EXPECT_THAT(outcomes, ElementsAre("Abort 0"));
}

TEST_F(LoginTest, ANativeSignInThatFailsOrNeverAnswersFreesTheLogin) {
    const auto answer = [](const char* text) {
        OwnServerLogin::Instance().node()->get<SdkLoginListener>()->LoginCall(text);
    };
    game.vendors.social.answers = false;
    // A failure, a success without a token and an empty text must each end the login at once, or
    // the next round's login would be ignored.
    for (const char* text : {"login|fail|google", "login|succ|google", ""}) {
        login(PlatformType::Google);
        answer(text);
    }
    EXPECT_THAT(std::exchange(outcomes, {}), ElementsAre("Google 0", "Google 0", "Google 0"));
    EXPECT_EQ(reports().at(0), "mergeCustom: Authentication HTTP Request: Platform fail:Google");

    game.wait(2);
    login(PlatformType::Facebook);
    // The native side gets about 90 seconds: nothing after 89, a failure by 91. The late answer
    // that follows must not add a second outcome.
    game.wait(89);
    EXPECT_THAT(outcomes, IsEmpty());
    game.wait(2);
    answer("login|succ|facebook|late|Ann");
    login(PlatformType::Guest);
    game.frames(2);
    EXPECT_THAT(outcomes, ElementsAre("Facebook 0", "Guest 1"));
}

TEST_F(LoginTest, OnlyAnUnknownHostNameLeadsToTheSecondHost) {
    setenv("no_proxy", ".invalid", 1);
    Settings settings = Settings::current();
    // The address is known but nothing accepts the connection there, so the login fails without
    // trying the second host.
    settings.gameServer = "http://127.0.0.1:1";
    Settings::makeCurrent(settings);
    login(PlatformType::Guest);
    game.frames(2);

    // A label this long is refused by the resolver itself, with no name server asked.
    settings.gameServer = "http://" + std::string(70, 'a') + ".invalid";
    Settings::makeCurrent(settings);
    login(PlatformType::Guest);
    game.frames(2);

    // Now neither name can be resolved, so the fallback fails as well.
    settings.secondGameServer = settings.gameServer;
    Settings::makeCurrent(settings);
    login(PlatformType::Guest);
    game.frames(2);
    EXPECT_THAT(outcomes, ElementsAre("Guest 0", "Guest 1", "Guest 0"));
}

TEST_F(LoginTest, EventCopiesLeaveOneInTwentyFrames) {
    const auto sent = [this] { return game.vendors.crashReports.journal.names("logEvent"); };
    CrashReportBridge::LogEvent("first", {}, true);
    CrashReportBridge::LogEvent("second", {}, true);
    CrashReportBridge::LogEvent("urgent", {}, false);
    // Queued copies leave 20 frames apart, so one is out after 39 frames and the 40th brings the
    // second. The urgent event skips the queue and overtakes both.
    game.frames(39);
    EXPECT_THAT(sent(), ElementsAre("urgent", "first"));
    game.frames();
    EXPECT_THAT(sent(), ElementsAre("urgent", "first", "second"));
}

}  // namespace
