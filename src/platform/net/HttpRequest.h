#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Callback.h"
#include "platform/net/Url.h"

enum class HttpMethod { Get, Post, Delete };

enum class HttpState { Unsent, Running, Finished, Error, Aborted, ConnectionTimedOut, TimedOut };

struct HttpResponse {
    int status = 0;
    std::string message;
    std::string body;

    bool isSuccess() const { return (status >= 200 && status <= 299) || status == 304; }
};

// One request, from its making to its outcome. Fill it in and send() it; then poll isDone() or wait for `onDone`.
// Its callbacks run on the main thread at the start of a later frame, never inside send() or abort().
// Connections are kept alive and nothing is cached.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    static std::shared_ptr<HttpRequest> create(HttpMethod method, std::string url);

    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpFields headers;
    std::string body;
    // Seconds until the connection must stand, and until the last byte must be there.
    float connectTimeout = 10;
    float timeout = 30;
    // The caller's own note.
    std::string tag;

    // Runs exactly once, whatever the outcome.
    Callback<HttpRequest&> onDone;
    // When set, the body of a successful response comes here, piece by piece, and is not kept.
    Callback<std::string_view> onData;
    // Bytes received, and bytes expected or 0.
    Callback<int64_t, int64_t> onProgress;

    // The request lives until it is done, whether or not the caller keeps it.
    void send();
    // From here on no data arrives, and the request ends as Aborted. Does nothing once it is done.
    void abort() { abortWanted = true; }

    HttpState state() const { return currentState; }
    bool isDone() const { return currentState != HttpState::Unsent && currentState != HttpState::Running; }
    // Null unless the state is Finished.
    const HttpResponse* response() const { return reply ? &*reply : nullptr; }
    // Null unless the request finished with a success status.
    const HttpResponse* success() const { return reply && reply->isSuccess() ? &*reply : nullptr; }
    // Why the state is Error.
    const std::string& error() const { return errorText; }
    // Whether the error is that the host's name could not be resolved; error() then names the host.
    bool hostNotFound() const { return unresolved; }
    // From 0 to 1.
    float progress() const { return share; }

private:
    friend class HttpTransfer;

    HttpState currentState = HttpState::Unsent;
    bool abortWanted = false;
    bool unresolved = false;
    float share = 0;
    std::optional<HttpResponse> reply;
    std::string errorText;
};
