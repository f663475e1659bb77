/*
 * Runs HttpRequest against a server on this machine and checks what the server saw and which
 * outcomes came back. Requests made by the fixture append their final state to one shared list, so
 * its order is the order in which they ended. Nothing is reported until the test advances the game
 * with frames() or wait(), which is why checks stand on both sides of those calls. One test
 * replaces the server with a raw socket to send a broken reply.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/net/HttpRequest.h"
#include "server/LocalServer.h"
#include "support/BareTest.h"

namespace {

struct HttpTest : BareTest {
    std::shared_ptr<HttpRequest> make(const std::string& path, HttpMethod method = HttpMethod::Get) {
        auto request = HttpRequest::create(method, game.server().url() + path);
        // Tests that set their own onDone replace this one, and that request then leaves no entry
        // in outcomes.
        request->onDone = [this](HttpRequest& done) { outcomes.push_back(done.state()); };
        return request;
    }
    std::shared_ptr<HttpRequest> get(const std::string& path) {
        auto request = make(path);
        request->send();
        return request;
    }
    TrafficControl& traffic() { return game.server().traffic; }

    std::vector<HttpState> outcomes;
};

TEST_F(HttpTest, SendsWhatItWasGivenAndTidiesTheAddress) {
    const auto request = make("/a/vc.bytes/../b?format=yyyy HH:mm", HttpMethod::Delete);
    request->headers = {{"Content-Type", "application/json"}, {"solt", "me"}};
    request->body = "{\"a\":\"汉\"}";
    request->send();
    game.frames();

    const ServerRequest seen = traffic().requests().at(0);
    EXPECT_EQ(seen.method, "DELETE");
    // The ".." removes "vc.bytes" and the space becomes %20, while the colon stays as it is.
    EXPECT_EQ(seen.target, "/a/b?format=yyyy%20HH:mm");
    EXPECT_EQ(seen.header("solt"), "me");
    EXPECT_EQ(seen.body, request->body);
    // No reply is scripted for this path, so a 404 comes back: a full response, yet not a success.
    EXPECT_EQ(request->response()->status, 404);
    EXPECT_EQ(request->response()->message, "Not Found");
    EXPECT_FALSE(request->success());
}

TEST_F(HttpTest, EveryOutcomeComesOnceAndInALaterFrame) {
    traffic().script({.path = "/slow", .hold = true});
    get("/aborted")->abort();
    get("/slow")->timeout = 2;
    get("/fine");
    const auto smuggling = make("/x");
    // Sent as it stands, the line break would start a second header, so the request must end in
    // Error without reaching the server.
    smuggling->headers = {{"solt", "a\r\nAuthorization: b"}};
    smuggling->send();
    // Switched off only now, after "/slow" and "/fine" were sent; both still reach the server.
    game.device.reachable = false;
    get("/offline");
    EXPECT_THAT(outcomes, testing::IsEmpty());

    using enum HttpState;
    // Just short of the 2-second timeout of "/slow"; the next wait brings the total to 2.9 and
    // passes it.
    game.wait(1.9);
    EXPECT_THAT(outcomes, testing::ElementsAre(Aborted, Finished, Error, Error));
    game.wait(1);
    EXPECT_THAT(outcomes, testing::ElementsAre(Aborted, Finished, Error, Error, TimedOut));
    // Only "/slow" and "/fine" arrived; the aborted, malformed and offline requests never did.
    EXPECT_EQ(traffic().requests().size(), 2u);
}

TEST_F(HttpTest, ACallbackMayAbortAndSend) {
    const auto first = make("/first"), second = make("/second"), third = make("/third");
    // Takes the place of the recording callback, so outcomes holds only the second and third
    // requests.
    first->onDone = [&](HttpRequest&) {
        second->abort();
        third->send();
    };
    first->send();
    second->send();
    game.frames();
    // Sent from within a callback, the third request needs a further call of frames() to finish.
    EXPECT_FALSE(third->isDone());
    game.frames();
    EXPECT_THAT(outcomes, testing::ElementsAre(HttpState::Aborted, HttpState::Finished));
    EXPECT_FALSE(second->response());
}

TEST_F(HttpTest, StreamsOnlyASuccessfulBody) {
    const std::string picture(300'000, 'p');
    traffic().script({.path = "/picture", .reply = ServerReply{200, picture}});
    std::string streamed;
    std::pair<int64_t, int64_t> progress;
    for (const char* path : {"/picture", "/missing"}) {
        const auto request = make(path);
        request->onData = [&](std::string_view piece) { streamed += piece; };
        request->onProgress = [&](int64_t received, int64_t total) { progress = {received, total}; };
        request->send();
    }
    game.frames();
    // The 404 for "/missing" must add nothing here, nor overwrite the progress of the picture. A
    // mismatch inside EXPECT_TRUE does not print the 300,000 characters.
    EXPECT_TRUE(streamed == picture);
    EXPECT_THAT(progress, testing::Pair(300'000, 300'000));
}

// A body that ends before its announced length is a failure, so a picture cut off on its way is never kept.
TEST_F(HttpTest, ABodyCutShortIsAFailure) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    // Port 0 let the system choose a free port; this reads back the chosen one, which the address
    // below needs.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::jthread cutter([listener] {
        const int connection = accept(listener, nullptr, nullptr);
        char request[4096];
        [[maybe_unused]] const ssize_t read = recv(connection, request, sizeof request, 0);
        // Announces 100 bytes but carries 10, after which the connection closes.
        const std::string_view reply = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b";
        // MSG_NOSIGNAL turns a connection already closed by the other side into an error return,
        // where SIGPIPE would end the whole test program.
        [[maybe_unused]] const ssize_t sent = send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(connection);
    });

    const auto request =
        HttpRequest::create(HttpMethod::Get, fmt::format("http://127.0.0.1:{}/picture", ntohs(address.sin_port)));
    request->onDone = [this](HttpRequest& done) { outcomes.push_back(done.state()); };
    request->send();
    game.frames(3);
    // The thread accepts on the listener, so it must end before the listener is closed.
    cutter.join();
    close(listener);
    EXPECT_THAT(outcomes, testing::ElementsAre(HttpState::Error));
    EXPECT_FALSE(request->response());
}

TEST_F(HttpTest, TheServerComesBackAtTheSameAddress) {
    game.server().stop();
    const auto refused = get("/a");
    game.frames();
    game.server().start();
    get("/a");
    game.frames();
    EXPECT_THAT(outcomes, testing::ElementsAre(HttpState::Error, HttpState::Finished));
    // A refused connection is an Error, but not a failed look-up of the host's name.
    EXPECT_FALSE(refused->hostNotFound());
}

TEST_F(HttpTest, WorkFromOtherThreadsRunsInTheNextFrame) {
    std::thread::id ranOn;
    // Joining first means the work is already posted when the next check finds that it has not
    // run.
    std::thread([&] { Host::post([&] { ranOn = std::this_thread::get_id(); }); }).join();
    // A default-constructed id stands for no thread, so ranOn is still unset.
    EXPECT_EQ(ranOn, std::thread::id());
    game.frames();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
