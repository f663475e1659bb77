/*
 * Pins down how requests are signed and how replies are read. The first test compares a signature
 * with the digest of the exact text it must cover, the second sends a signed request to the local
 * server, and the third feeds the parser good and bad bodies. GetCommonHeaders reads the login
 * from DB::Account, and GetHttpReqSign adds the signature to those headers, so both must run
 * before PostSend.
 */
#include <nlohmann/json.hpp>

#include "data/DB.h"
#include "data/player/Account.h"
#include "platform/core/Random.h"
#include "platform/storage/Digest.h"
#include "server/LocalServer.h"
#include "services/http/HttpMgr.h"
#include "services/notices/NoticeInfo.h"
#include "support/BareTest.h"

namespace {

using SigningTest = BareTest;
using testing::_;
using testing::Pair;

TEST_F(SigningTest, SignsOnlyWhatCountsInTheOrderOfItsKeys) {
    HttpFields headers{{"Content-Type", "x"}, {"solt", "x"},      {"Authorization", "x"}, {"client_secret", "x"},
                       {"requestId", ""},     {"clientId", "id"}, {"skipped", "x"}};
    const Json param = Json::parse(R"({"z":false,"map":{"b":{"y":1,"x":2},"a":3},"list":[2,1],"Upper":-7,
                                       "empty":"","absent":null,"fromTime":0})");
    const std::string sign = HttpMgr::GetHttpReqSign(headers, param, {"fromTime", "skipped"});

    // Values are joined by their keys in byte order, headers and parameters mixed: "Upper" (-7)
    // comes before "clientId" (id). The empty requestId header leaves the gap before false, while
    // the empty and the null parameter leave none. The keys of "map" are sorted, but the object
    // inside it keeps y before x, and the list keeps its order.
    EXPECT_EQ(sign, Digest::sha256(Settings::current().signingSecret +
                                   R"(|Kestrova|-7|id|[2,1]|{"a":3,"b":{"y":1,"x":2}}||false)"));
    EXPECT_THAT(headers.back(), Pair("sign", sign));
}

TEST_F(SigningTest, TheServerAcceptsASignedRequestOfALoggedInPlayer) {
    const auto account = game.server().store.signIn("guest", "device");
    DB::Account().Userid = account.userId;
    DB::Account().Token = account.token;
    // A copy, which goes on from the same state as the shared generator.
    Random untouched = Random::shared();

    HttpFields headers = HttpMgr::GetCommonHeaders(true, true);
    const std::string stamp = std::to_string(game.clock.localSeconds());
    EXPECT_THAT(headers, testing::ElementsAre(Pair("Content-Type", _), Pair("clientId", "Kestrova"),
                                              Pair("requestId", testing::StartsWith(game.device.uniqueId + stamp)),
                                              Pair("solt", account.userId), Pair("timestamp", stamp),
                                              Pair("Authorization", account.token)));
    // The two agree only if making the headers drew nothing from the shared generator.
    EXPECT_EQ(Random::shared().next(), untouched.next());

    const Json param{{"pullReceived", true}, {"pullClaimed", false}, {"uid", account.userId}, {"lang", "en-US"}};
    // Signs the same object that is dumped as the body; the result can be ignored because the
    // headers now carry it.
    HttpMgr::GetHttpReqSign(headers, param);
    int code = 0;
    HttpMgr::PostSend(game.server().url() + "/mail/api/v1/app/appFindEmail", headers, param.dump(),
                      [&](HttpRequest&, const HttpResponse* reply) { code = ServerDataHelper::Parse(reply).code; });
    // The reply is handled while frames run; without one, code stays 0 and the test fails.
    game.frames();
    EXPECT_EQ(code, 1);
}

TEST(ServerDataHelper, OnlyAWholeReplyWithCodeOneSucceeds) {
    const auto parse = [](const char* body) {
        const HttpResponse response{.status = 200, .body = body};
        return ServerDataHelper::Parse<NoticeDataInfo>(&response);
    };
    EXPECT_EQ(parse(R"({"code":1,"msg":null,"data":{"list":[{"id":9}]}})").data->list.at(0).id, 9);
    EXPECT_FALSE(parse(R"({"code":1})").data);
    // In turn: no JSON, an array, a null, a code other than 1, and a code 1 whose list is a
    // number, which fails the whole reply.
    for (const char* body : {"<html>", "[]", "null", R"({"code":0})", R"({"code":1,"data":{"list":5}})"}) {
        EXPECT_FALSE(parse(body).succeeded()) << body;
    }
    EXPECT_EQ(ServerDataHelper::Parse(nullptr).msg, "Please check the network!");
}

}  // namespace
