/*
 * Runs the local server and talks to it over HTTP, to check its accounts, stored data, mail,
 * notices, time and files. A test signs in for an Account, then sends requests through data, mail
 * or signedPost, all of which go through fetch and get their result from dataOf. A null result
 * means that the request was refused or failed. The signed requests use a fixed request id and
 * timestamp, so that their signatures can be worked out in advance. The server can be closed and
 * opened again on the same folder, which shows what it really keeps.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/net/HttpRequest.h"
#include "platform/storage/Digest.h"
#include "server/LocalServer.h"
#include "support/BareTest.h"

namespace {

using enum HttpMethod;

// What a sign-in returns. Tests also fill it by hand, to pair a token with an id that is not its
// own or to give no valid token at all.
struct Account {
    std::string token;
    std::string id;
};

// Talks to a server of its own, which it can also replace by a new one on the same folder.
struct ServerTest : BareTest {
    ServerTest() {
        // The secret and the content folder must be in place before reopen, because the server is
        // built from these options and must check signatures with the same secret that the tests
        // sign with.
        Files::write(options.dataFolder / "signing-secret", secret);
        options.contentFolder = folder.path() / "content";
        reopen();
    }

    void reopen() {
        // Closes the old server before the new one is built. A plain assignment would build the
        // new one first, and two servers would be open on one folder.
        server.reset();
        server = std::make_unique<LocalServer>(options, game.clock);
    }

    HttpResponse fetch(HttpMethod method, const std::string& path, HttpFields headers = {}, std::string body = "") {
        const auto request = HttpRequest::create(method, server->url() + path);
        request->headers = std::move(headers);
        request->body = std::move(body);
        request->send();
        game.frames();
        // A request that has no response after the frames gives an empty HttpResponse, so that
        // callers need not check for null.
        return request->response() ? *request->response() : HttpResponse();
    }

    // The reply's data, or null for any kind of failure.
    static Json dataOf(const HttpResponse& response) {
        if (!response.isSuccess()) return nullptr;
        Json reply = Json::parse(response.body);
        // A reply can arrive with a good HTTP status and still carry a refusal: only code 1 counts
        // as success.
        return reply["code"] == 1 ? reply["data"] : Json();
    }

    Json askToken(const std::string& provider, const std::string& external, const std::string& clientSecret) {
        return dataOf(fetch(Post, "/connect/token", {},
                            Url::form({{"grant_type", "external"},
                                       {"client_id", "Kestrova"},
                                       {"client_secret", clientSecret},
                                       {"external_token", external},
                                       {"provider", provider}})));
    }

    Account signIn(const std::string& external = "device", const std::string& provider = "guest") {
        const Json data = askToken(provider, external, secret);
        // Throws when the sign-in was refused, as null has no "token". Tests that expect a refusal
        // therefore call askToken.
        return {data.at("token"), data.at("user").at("UserId")};
    }

    Json data(HttpMethod method, const Account& who, const std::string& body = "", const std::string& query = "") {
        // The token goes after "Bearer" here, while signedPost sends it bare.
        const HttpFields headers{{"Authorization", "Bearer " + who.token}, {"Content-Type", "application/json"}};
        return dataOf(fetch(method, "/data" + query, headers, body));
    }

    // The signature comes from the caller, so that a test can also send one that does not fit the
    // body. The header "solt" carries the account's id.
    Json signedPost(const std::string& path, const Account& who, const Json& body, const std::string& sign) {
        return dataOf(fetch(Post, path,
                            {{"Content-Type", "application/json"},
                             {"clientId", "Kestrova"},
                             {"requestId", "dev17000000007"},
                             {"solt", who.id},
                             {"timestamp", "1700000000"},
                             {"Authorization", who.token},
                             {"sign", sign}},
                            body.dump()));
    }

    Json mail(const std::string& action, const Account& who, const std::string& emailId = "") {
        // Joins the signed values with bars. For the mail "welcome" the text is
        // secret|id|client|welcome|zh-CN|request|time|id. Without a mail id its place is dropped
        // together with its bar, although the body still has the empty field.
        const std::string text = fmt::format("{0}|{1}|Kestrova|{2}zh-CN|dev17000000007|1700000000|{1}", secret, who.id,
                                             emailId.empty() ? "" : emailId + "|");
        return signedPost("/mail/api/v1/app/app" + action + "Email", who,
                          {{"lang", "zh-CN"}, {"emailId", emailId}, {"uid", who.id}}, Digest::sha256(text));
    }

    const std::string secret = std::string(32, '0');
    // The order of these members matters: options needs the folder's path, and as members are
    // destroyed in reverse, the server closes before its folder is deleted.
    Files::TemporaryFolder folder;
    LocalServer::Options options = LocalServer::Options::packaged(folder.path() / "data");
    std::unique_ptr<LocalServer> server;
};

TEST_F(ServerTest, TellsTheTimeToThoseWithTheServiceToken) {
    // The clock starts at 12:00:00, so 61 seconds later it is 12:01:01.
    game.moveClock(61);
    const std::string token = server->service.credentials.serviceToken;
    EXPECT_EQ(dataOf(fetch(Get, "/common/time?format=x", {{"CommonServiceToken", token}})), "2024-05-01 12:01:01");
    // The signing secret is no substitute for the service token.
    EXPECT_EQ(fetch(Get, "/common/time", {{"CommonServiceToken", secret}}).status, 401);
}

TEST_F(ServerTest, AnIdentityKeepsItsAccountAndTokensAcrossARestart) {
    const Account first = signIn("a secret id");
    EXPECT_EQ(data(Get, first).dump(), "{}");
    data(Post, first, R"({"User.level":5})");
    reopen();

    // The same identity finds its account again, and the token given out before the restart still
    // works.
    EXPECT_EQ(signIn("a secret id").id, first.id);
    EXPECT_EQ(data(Get, first).dump(), R"({"User":{"level":5}})");
    // The provider is part of the identity: the same external id under another provider is a new,
    // empty account.
    EXPECT_EQ(data(Get, signIn("a secret id", "google")).dump(), "{}");
    EXPECT_EQ(askToken("guest", "a secret id", std::string(32, '1')), nullptr);
    EXPECT_EQ(askToken("guest", "", secret), nullptr);

    // Closes the store before its file is read. Finding the account's id shows that the file does
    // hold the account, without which the absence of the token and the external id would prove
    // nothing.
    server.reset();
    const std::string stored = *Files::read(options.dataFolder / "store.db");
    EXPECT_NE(stored.find(first.id), stored.npos);
    EXPECT_EQ(stored.find(first.token), stored.npos);
    EXPECT_EQ(stored.find("a secret id"), stored.npos);
}

TEST_F(ServerTest, AppliesPathsInOrderAndReadsChosenFields) {
    const Account me = signIn();
    data(Post, me, R"({"User":{"z":1,"items":null},"Ads":{"old":1}})");
    // The order counts: "Ads" is emptied first, which drops "old", and then gets a.b. The null
    // under "items" becomes an object to take Gold. The number is 2^53 + 1, which a double would
    // round to an even neighbour, so it must be kept as an integer.
    data(Post, me, R"({"User.items.Gold":7,"User.at":9007199254740993,"Ads":{},"Ads.a.b":[1],"User.z":2})");
    EXPECT_EQ(data(Get, me).dump(),
              R"({"User":{"z":2,"items":{"Gold":7},"at":9007199254740993},"Ads":{"a":{"b":[1]}}})");
    // Fields that do not exist are left out of the reply, and "Ads" does not appear as an empty
    // object either.
    EXPECT_EQ(data(Get, me, "", "?fields=User.items,Products.saveDeskCache,Ads.none").dump(),
              R"({"User":{"items":{"Gold":7}}})");
}

TEST_F(ServerTest, ABadPostChangesNothing) {
    const Account me = signIn();
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // In turn: a missing brace, an array in place of an object, a path with an empty part, a
    // number in place of a section, lists nested too deep, 50,000 levels that could exhaust a
    // recursive parser's stack, and a body beyond the size limit. All but the array start with a
    // valid level, which would show up at the end if any of the body were applied.
    const std::string bodies[] = {
        R"({"User.level":9)",
        R"([1])",
        R"({"User.level":9,"User..a":1})",
        R"({"User.level":9,"Ads":3})",
        R"({"User.level":9,"User.a":)" + nested(40) + "}",
        R"({"User.level":9,"User.a":)" + nested(50'000) + "}",
        R"({"User.level":9,"User.a":")" + std::string(HttpListener::MaxBodyBytes, 'x') + "\"}",
    };
    for (const std::string& body : bodies) EXPECT_EQ(data(Post, me, body), nullptr) << body.substr(0, 50);
    EXPECT_EQ(data(Post, {"wrong"}, R"({"User.level":9})"), nullptr);
    EXPECT_EQ(data(Get, me).dump(), "{}");
}

TEST_F(ServerTest, DeletionTakesTheDevicesGuestTooAndCanBeRepeated) {
    const Account guest = signIn(), social = signIn("ann", "google"), other = signIn("another device");
    // Names the device whose guest account is to go together with the account that asks.
    const std::string body = R"({"GuestDeviceid":"device"})";
    EXPECT_EQ(data(Delete, {"wrong"}, body), nullptr);
    EXPECT_NE(data(Delete, social, body), nullptr);
    EXPECT_EQ(data(Get, guest), nullptr);
    EXPECT_EQ(data(Post, social, R"({"User.level":9})"), nullptr);

    // The same device signs in again and gets a new guest. Repeating the old deletion must succeed
    // but leave this guest alone, so the store ends with it and the other device's account.
    const Account newGuest = signIn();
    EXPECT_NE(data(Delete, social, body), nullptr);
    EXPECT_THAT(server->store.users(), testing::ElementsAre(other.id, newGuest.id));
}

TEST_F(ServerTest, AMailIsReadAndClaimedOnceByItsOwnerAlone) {
    const Account me = signIn(), thief = signIn("thief");
    const Json welcome = mail("Find", me).at("list").at(0);
    EXPECT_THAT(welcome["title"].get<std::string>(), testing::HasSubstr("欢迎"));
    EXPECT_GT(welcome["expireAt"], game.clock.utcSeconds());
    // The attachment is JSON written as a string inside the JSON, so it is parsed a second time.
    EXPECT_TRUE(Json::parse(welcome["addition"].get<std::string>())["list"].is_array());

    // The signature is right for this id, so the refusal can only come from the token, which
    // belongs to someone else.
    EXPECT_EQ(mail("Claim", {thief.token, me.id}, "welcome"), nullptr);
    EXPECT_NE(mail("Get", me, "welcome"), nullptr);
    // Getting a mail marks it as read with status 1. Claiming works once, and a claimed mail is
    // gone from the list for later sign-ins too.
    EXPECT_EQ(mail("Find", me)["list"][0]["status"], 1);
    EXPECT_NE(mail("Claim", me, "welcome"), nullptr);
    EXPECT_EQ(mail("Claim", me, "welcome"), nullptr);
    EXPECT_EQ(mail("Find", signIn()).dump(), R"({"list":[],"total":0})");
}

TEST_F(ServerTest, NoticesNeedASignatureButNoLogin) {
    server->service.addNotice({{"id", 9}});
    const std::string path = "/notice/api/v1/app/appGetNoticeV2";
    // A fixed value, made for version 1.0.0, so this also checks the scheme without relying on
    // Digest.
    const std::string sign = "df194cd4f27c043d1d882d27c6eeb74f98ee592d142b1c208fcbc21507781d99";
    Json body{{"fromTime", 0}, {"system", "android"}, {"ver", "1.0.0"}};
    EXPECT_EQ(signedPost(path, {"", "Kestrova"}, body, sign)["list"].back()["id"], 9);
    // The version is among the signed values, so the old signature no longer fits.
    body["ver"] = "1.0.1";
    EXPECT_EQ(signedPost(path, {"", "Kestrova"}, body, sign), nullptr);
}

// A notice written in both languages reaches each player in their own, and in English when none is asked for.
TEST_F(ServerTest, ANoticeIsAnsweredInTheLanguageAskedFor) {
    server->service.addNotice({{"id", 9},
                               {"title", {{"en-US", "Open"}, {"zh-CN", "开张"}}},
                               {"content", {{"en-US", "Come in"}, {"zh-CN", "请进"}}}});
    const auto newest = [this](const Json& body, const std::string& sign) {
        return signedPost("/notice/api/v1/app/appGetNoticeV2", {"", "Kestrova"}, body, sign).at("list").back();
    };
    Json body{{"fromTime", 0}, {"system", "android"}, {"ver", "1.0.0"}};
    // No language is in the body, which makes it the body of the test above, and so the same
    // signature fits.
    const Json english = newest(body, "df194cd4f27c043d1d882d27c6eeb74f98ee592d142b1c208fcbc21507781d99");
    EXPECT_EQ(english["title"], "Open");
    EXPECT_EQ(english["content"], "Come in");

    body["lang"] = "zh-CN";
    // The language is signed too, so the text now has it between the client and the request id.
    // The field fromTime is in the body but not in the signed text, and the client id also stands
    // where mail has the account's id.
    const Json chinese =
        newest(body, Digest::sha256(secret + "|Kestrova|Kestrova|zh-CN|dev17000000007|android|1700000000|1.0.0"));
    EXPECT_EQ(chinese["title"], "开张");
    EXPECT_EQ(chinese["content"], "请进");
}

TEST_F(ServerTest, ConnectionsThatNeverSendTheirBodyHoldUpNoOneForLong) {
    constexpr int stalled = 12;
    std::vector<int> sockets;
    for (int i = 0; i < stalled; ++i) {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port is what follows the last colon of the server's URL.
        const uint16_t port = static_cast<uint16_t>(std::stoi(server->url().substr(server->url().rfind(':') + 1)));
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        ASSERT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The head is complete and promises 100 bytes that never come, so the server is left
        // waiting for the body.
        const std::string head = "POST /data HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n";
        // MSG_NOSIGNAL turns a connection closed by the server into an error, where SIGPIPE would
        // end the whole test program.
        ASSERT_EQ(::send(socket, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
        sockets.push_back(socket);
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string token = server->service.credentials.serviceToken;
    EXPECT_EQ(fetch(Get, "/common/time", {{"CommonServiceToken", token}}).status, 200);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Closed only after the time is taken, so that all twelve were still silent while the request
    // waited.
    for (const int socket : sockets) ::close(socket);
    EXPECT_LT(waited, 2.5) << "a request waited " << waited << " s behind " << stalled << " silent bodies";
}

TEST_F(ServerTest, ServesOnlyFilesBelowItsContentFolder) {
    Files::write(options.contentFolder / "images/a b.png", "picture");
    // The link lies inside the content folder but leads to a file outside it.
    std::filesystem::create_symlink(options.dataFolder / "signing-secret", options.contentFolder / "images/link");
    EXPECT_EQ(fetch(Get, "/images/a b.png").body, "picture");
    // A missing file, a folder, the link, steps upward with the slashes or the dots encoded, and
    // an encoded zero byte after a name that exists: all get the same 404, so the answer does not
    // tell which of them exist.
    for (const char* path : {"/images/none.png", "/images/", "/images/link", "/images/..%2f..%2fdata/signing-secret",
                             "/images/%2e%2e/%2e%2e/data/signing-secret", "/images/a b.png%00"}) {
        EXPECT_EQ(fetch(Get, path).status, 404) << path;
    }
}

}  // namespace
