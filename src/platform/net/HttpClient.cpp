/*
 * Drives HTTP requests over one curl multi handle. send() wraps a request in a transfer and queues
 * it; poll() starts what is queued, lets curl move bytes, applies the time limits and only then
 * runs callbacks. settle() does the network half alone and waits for it, leaving the callbacks to
 * the next poll().
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>

#include "platform/core/Log.h"
#include "platform/core/Strings.h"

#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTransfer.h"

namespace {

constexpr int settleStepMilliseconds = 1;
// A logged body is cut here.
constexpr size_t longestLoggedBody = 2000;

std::string_view methodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Delete: return "DELETE";
    }
    return "?";
}

std::string cut(std::string_view text) {
    if (text.size() <= longestLoggedBody) return std::string(text);
    return fmt::format("{}... ({} bytes)", text.substr(0, longestLoggedBody), text.size());
}

// The static runs curl's global set-up once per process, before the first multi handle; a failure
// is remembered, so every later client throws too.
CURLM* newMulti() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = initialised == CURLE_OK ? curl_multi_init() : nullptr;
    if (!multi) throw std::runtime_error("Cannot start the HTTP client");
    return multi;
}

}  // namespace

HttpClient::HttpClient(const Clock& clock, const Device& device) : clock(clock), device(device), multi(newMulti()) {}

HttpClient::~HttpClient() {
    // Each transfer takes its handle out of the multi handle as it is destroyed, so they must go
    // before that is cleaned up.
    transfers.clear();
    curl_multi_cleanup(multi);
}

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
    if (request->state() != HttpState::Unsent) throw std::logic_error("A request can be sent only once");
    if (logDetail == LogDetail::All) logRequest(*request);
    transfers.push_back(std::make_shared<HttpTransfer>(std::move(request), multi, clock.realtimeSinceStartup()));
    // fail() only records the outcome: the caller hears of it from a later poll(), and start()
    // will not put the request on the wire.
    if (!device.reachable) transfers.back()->fail("The network is not reachable");
}

void HttpClient::poll() {
    if (transfers.empty()) return;
    for (const auto& transfer : transfers) transfer->start();
    pump();
    // Checked after pumping, so a reply completed in this very call still beats a limit that has
    // run out.
    for (const auto& transfer : transfers) transfer->checkTime(clock.realtimeSinceStartup());

    // A copy, because callbacks send further requests.
    for (const auto& transfer : std::vector(transfers)) {
        if (transfer->wasSentThisFrame()) continue;
        transfer->reportProgress();
        if (!transfer->isReadyToEnd()) continue;
        // Taken off the list before its callback runs, so requestsInFlight() no longer counts it
        // there; the copied list keeps it alive.
        std::erase(transfers, transfer);
        transfer->reportEnd();
        // Logged only now, since reportEnd() is what moves the reply into the request.
        if (logDetail == LogDetail::All) logOutcome(transfer->subject());
    }
}

// One `patience` covers all the requests together. When it runs out, later transfers may not have
// been started; the next poll() starts them. A stalled one is passed over but stays on the wire.
// `isStalled` is given 0 until the connection stands.
void HttpClient::settle(double patience, const std::function<bool(int)>& isStalled) {
    const SystemClock stopwatch;
    for (const auto& transfer : transfers) {
        transfer->start();
        while (!transfer->hasOutcome() && !(isStalled && isStalled(transfer->localPort()))) {
            if (stopwatch.realtimeSinceStartup() > patience) return;
            curl_multi_poll(multi, nullptr, 0, settleStepMilliseconds, nullptr);
            pump();
        }
    }
}

void HttpClient::pump() {
    int count = 0;
    curl_multi_perform(multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
        // Ending a transfer removes its handle, which makes the message invalid, so complete()
        // takes the result by value.
        if (message->msg == CURLMSG_DONE) HttpTransfer::of(message->easy_handle).complete(message->data.result);
    }
}

// Each name that holds one of the words of a secret, such as `external_token` or `Authorization`, followed by an
// optional quote, `=` or `:` and an optional quote, has its value, up to a quote, `&`, `,`, `;`, `}` or a space, shown
// as stars. Read in one pass: a regular expression took some fifty microseconds a line, which a log of a few hundred
// lines shown at once felt.
std::string HttpClient::masked(std::string_view text) {
    constexpr std::array<std::string_view, 8> words{"token",         "secret", "password", "passwd",
                                                    "authorization", "sign",   "solt",     "key"};
    const auto isNamePart = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    };
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto isValuePart = [&](char c) {
        return c != '"' && c != '&' && c != ',' && c != ';' && c != '}' && !isSpace(c);
    };
    const auto namesASecret = [&](std::string_view name) {
        // A word counts anywhere in the name and in any case, so `X-Api-Key` matches, and `monkey`
        // too.
        const std::string lower = strings::toLower(name);
        return std::ranges::any_of(words, [&](std::string_view word) { return lower.find(word) != std::string::npos; });
    };
    std::string shown;
    size_t copied = 0;
    for (size_t at = 0; at < text.size();) {
        if (!isNamePart(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && isNamePart(text[end])) ++end;
        if (namesASecret(text.substr(at, end - at))) {
            size_t next = end;
            if (next < text.size() && text[next] == '"') ++next;
            while (next < text.size() && isSpace(text[next])) ++next;
            if (next < text.size() && (text[next] == '=' || text[next] == ':')) {
                ++next;
                while (next < text.size() && isSpace(text[next])) ++next;
                if (next < text.size() && text[next] == '"') ++next;
                size_t valueEnd = next;
                while (valueEnd < text.size() && isValuePart(text[valueEnd])) ++valueEnd;
                if (valueEnd > next) {
                    // With `token=abc&x=1`, `end` is 5, `next` 6 and `valueEnd` 9: `token=***` is
                    // appended and copying resumes at 9, giving `token=***&x=1`.
                    shown.append(text.substr(copied, next - copied)).append("***");
                    // Moving `end` as well keeps the value from being scanned for names.
                    copied = end = valueEnd;
                }
            }
        }
        at = end;
    }
    return shown.append(text.substr(copied));
}

void HttpClient::logRequest(const HttpRequest& request) const {
    std::string headers;
    for (const auto& [name, value] : request.headers) headers += fmt::format(" {}: {};", name, value);
    Log::info(
        masked(fmt::format("HTTP {} {}{} {}", methodName(request.method), request.url, headers, cut(request.body))));
}

void HttpClient::logOutcome(const HttpRequest& request) const {
    // Any reply counts here, a 404 included. The body of a successful one is empty when onData
    // took the pieces.
    if (const HttpResponse* reply = request.response()) {
        Log::info(masked(fmt::format("HTTP {} {} {}", reply->status, request.url, cut(reply->body))));
    } else {
        Log::info(masked(fmt::format("HTTP failed {} {}", request.url, request.error())));
    }
}
