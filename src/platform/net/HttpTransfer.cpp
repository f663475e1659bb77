/*
 * Carries one request through curl. start() sets up an easy handle and adds it to the multi
 * handle; while the client pumps, curl's callbacks fill in the port, the response and the byte
 * counts. Completion, failure, time limits and aborts all meet in end(), which keeps the first
 * outcome and frees the handle. The request sees none of the reply until reportProgress() and then
 * reportEnd() hand it over.
 */
#include "platform/net/HttpTransfer.h"

#include <algorithm>

#include "platform/core/FrameTime.h"

namespace {

constexpr long maxRedirects = 5;
// A server that never stops sending must not use up the memory.
constexpr size_t maxBodyBytes = 64 << 20;

// A CR or LF in a name or value would begin another header line on the wire.
bool holdsLineBreak(const std::pair<std::string, std::string>& header) {
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
}

}  // namespace

HttpTransfer::HttpTransfer(std::shared_ptr<HttpRequest> sent, CURLM* multi, double now)
    : request(std::move(sent)), multi(multi), sentAt(now), sentInFrame(FrameTime::frame()) {
    request->currentState = HttpState::Running;
    if (std::any_of(request->headers.begin(), request->headers.end(), holdsLineBreak)) {
        fail("A header holds a line break");
    }
}

HttpTransfer::~HttpTransfer() {
    // Frees what curl still holds for a dropped transfer; nothing is reported to the request.
    end(HttpState::Aborted);
}

HttpTransfer& HttpTransfer::of(CURL* handle) {
    void* self = nullptr;
    // Gives back the `this` that configure() stored, so a transfer must stay at one address while
    // its handle lives.
    curl_easy_getinfo(handle, CURLINFO_PRIVATE, &self);
    return *static_cast<HttpTransfer*>(self);
}

bool HttpTransfer::wasSentThisFrame() const {
    return sentInFrame == FrameTime::frame();
}

void HttpTransfer::start() {
    // Looked at on every call, because poll() calls start() for running transfers too, and this is
    // how an abort takes them off the wire.
    if (request->abortWanted) {
        end(HttpState::Aborted);
        return;
    }
    if (handle || outcome) return;
    handle = curl_easy_init();
    if (!handle) return fail("Cannot start a transfer");
    configure();
    curl_multi_add_handle(multi, handle);
}

void HttpTransfer::configure() {
    // curl_easy_setopt is variadic and converts nothing, so each value must already have the type
    // its option reads, hence `1L` and `curl_off_t`. Strings are copied by curl, so temporaries
    // will do.
    const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(handle, option, value); };
    set(CURLOPT_PRIVATE, this);
    set(CURLOPT_URL, Url::escape(request->url).c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_NOSIGNAL, 1L);
    // Giving up on a name must not wait for the system's resolver.
    set(CURLOPT_QUICK_EXIT, 1L);
    // An empty proxy overrides one named in the environment, so loopback requests go direct.
    if (const std::string host = Url::hostOf(request->url); host == "127.0.0.1" || host == "localhost") {
        set(CURLOPT_PROXY, "");
    }

    for (const auto& [name, value] : request->headers) {
        // A semicolon is how curl is told to send a header with no value.
        headerLines = curl_slist_append(headerLines, (value.empty() ? name + ";" : name + ": " + value).c_str());
    }
    // The empty value removes curl's own Expect header, with which a larger body could wait for
    // the server's go-ahead.
    headerLines = curl_slist_append(headerLines, "Expect:");
    set(CURLOPT_HTTPHEADER, headerLines);

    // The size must be set before the body, as curl copies that many bytes at once, zero bytes
    // included. A POST without a body still comes here, with size 0.
    if (request->method == HttpMethod::Post || !request->body.empty()) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body.size()));
        set(CURLOPT_COPYPOSTFIELDS, request->body.data());
    }
    // Changes only the verb: a body set above would otherwise make this a POST.
    if (request->method != HttpMethod::Post) {
        set(CURLOPT_CUSTOMREQUEST, request->method == HttpMethod::Get ? "GET" : "DELETE");
    }
    // Only plain downloads follow redirects: any other request would carry its credentials along.
    if (request->method == HttpMethod::Get && request->headers.empty()) {
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, maxRedirects);
    }

    set(CURLOPT_PREREQFUNCTION, &onConnected);
    set(CURLOPT_PREREQDATA, this);
    set(CURLOPT_HEADERFUNCTION, &onHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, &onBody);
    set(CURLOPT_WRITEDATA, this);
}

// curl calls this when a connection, new or reused, is ready and the request is about to go out. A
// port other than 0 ends the connection limit in checkTime().
int HttpTransfer::onConnected(void* self, char*, char*, int, int localPort) {
    static_cast<HttpTransfer*>(self)->port = localPort;
    return CURL_PREREQFUNC_OK;
}

size_t HttpTransfer::onHeader(char* bytes, size_t, size_t count, void* self) {
    std::string_view line(bytes, count);
    // Each response in a redirect chain has its own status line, so the last one stands.
    if (!line.starts_with("HTTP/")) return count;

    auto& transfer = *static_cast<HttpTransfer*>(self);
    long status = 0;
    curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = static_cast<int>(status);
    // "HTTP/1.1 404 Not Found": the message is what follows the second blank.
    line = line.substr(0, line.find_first_of("\r\n"));
    // In that example the blanks are at 8 and 12, and the message starts at 13. Without a second
    // blank it is empty.
    const size_t blank = line.find(' ', line.find(' ') + 1);
    transfer.response.message = blank == line.npos ? "" : line.substr(blank + 1);
    return count;
}

size_t HttpTransfer::onBody(char* bytes, size_t, size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    // Pieces already handed to onData have left the body, so the limit then applies to what is
    // waiting, not to the whole download.
    if (transfer.response.body.size() + count > maxBodyBytes) return CURL_WRITEFUNC_ERROR;
    curl_off_t length = 0;
    curl_easy_getinfo(transfer.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // curl gives -1 for an unknown length, which becomes 0.
    transfer.expected = std::max<int64_t>(length, 0);
    transfer.received += static_cast<int64_t>(count);
    transfer.response.body.append(bytes, count);
    return count;
}

void HttpTransfer::complete(CURLcode result) {
    if (result == CURLE_OK) return end(HttpState::Finished);
    request->unresolved = result == CURLE_COULDNT_RESOLVE_HOST;
    const std::string reason = curl_easy_strerror(result);
    fail(request->unresolved ? reason + ": " + Url::hostOf(request->url) : reason);
}

void HttpTransfer::fail(std::string reason) {
    request->errorText = std::move(reason);
    end(HttpState::Error);
}

void HttpTransfer::checkTime(double now) {
    const double waited = now - sentAt;
    // Both limits run from sending. With 10 and 30 seconds, a request without a connection ends at
    // 10, a connected one at 30; if both have passed, the first end() stands.
    if (port == 0 && waited >= request->connectTimeout) end(HttpState::ConnectionTimedOut);
    if (waited >= request->timeout) end(HttpState::TimedOut);
}

void HttpTransfer::end(HttpState state) {
    if (!outcome) outcome = state;
    if (!handle) return;
    // The handle leaves the multi handle before it is cleaned up, and the header list, which curl
    // does not copy, goes last.
    curl_multi_remove_handle(multi, handle);
    curl_easy_cleanup(std::exchange(handle, nullptr));
    curl_slist_free_all(std::exchange(headerLines, nullptr));
}

void HttpTransfer::reportProgress() {
    // The body of a reply such as a 404 never goes to onData; it stays for response().
    if (received == reported || request->abortWanted || !response.isSuccess()) return;
    reported = received;
    if (expected > 0) request->share = static_cast<float>(received) / static_cast<float>(expected);
    if (request->onData) request->onData(std::exchange(response.body, {}));
    // Asked again because onData may have called abort().
    if (!request->abortWanted) request->onProgress(received, expected);
}

void HttpTransfer::reportEnd() {
    // An abort also wins over a reply that has arrived but was not reported yet.
    request->currentState = request->abortWanted ? HttpState::Aborted : *outcome;
    if (request->currentState == HttpState::Finished) {
        request->reply = std::move(response);
        request->share = 1;
    }
    // The callbacks may hold the request itself, so it lets go of them.
    request->onData = {};
    request->onProgress = {};
    std::exchange(request->onDone, {})(*request);
}
