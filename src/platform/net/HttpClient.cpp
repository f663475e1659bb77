#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <regex>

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

CURLM* newMulti() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = initialised == CURLE_OK ? curl_multi_init() : nullptr;
    if (!multi) throw std::runtime_error("Cannot start the HTTP client");
    return multi;
}

}  // namespace

HttpClient::HttpClient(const Clock& clock, const Device& device) : clock(clock), device(device), multi(newMulti()) {}

HttpClient::~HttpClient() {
    transfers.clear();
    curl_multi_cleanup(multi);
}

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
    if (request->state() != HttpState::Unsent) throw std::logic_error("A request can be sent only once");
    if (logDetail == LogDetail::All) logRequest(*request);
    transfers.push_back(std::make_shared<HttpTransfer>(std::move(request), multi, clock.realtimeSinceStartup()));
    if (!device.reachable) transfers.back()->fail("The network is not reachable");
}

void HttpClient::poll() {
    if (transfers.empty()) return;
    for (const auto& transfer : transfers) transfer->start();
    pump();
    for (const auto& transfer : transfers) transfer->checkTime(clock.realtimeSinceStartup());

    // A copy, because callbacks send further requests.
    for (const auto& transfer : std::vector(transfers)) {
        if (transfer->wasSentThisFrame()) continue;
        transfer->reportProgress();
        if (!transfer->isReadyToEnd()) continue;
        std::erase(transfers, transfer);
        transfer->reportEnd();
        if (logDetail == LogDetail::All) logOutcome(transfer->subject());
    }
}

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
        if (message->msg == CURLMSG_DONE) HttpTransfer::of(message->easy_handle).complete(message->data.result);
    }
}

std::string HttpClient::masked(std::string_view text) {
    // A name, its quotes if any, the separator, and the value up to its end.
    static const std::regex secret(
        R"re(((?:[A-Za-z_-]*)(?:token|secret|password|passwd|authorization|sign|solt|key)[A-Za-z_-]*"?\s*(?:=|:)\s*"?)([^"&,;\s}]+))re",
        std::regex::icase);
    return std::regex_replace(std::string(text), secret, "$1***");
}

void HttpClient::logRequest(const HttpRequest& request) const {
    std::string headers;
    for (const auto& [name, value] : request.headers) headers += fmt::format(" {}: {};", name, value);
    Log::info(
        masked(fmt::format("HTTP {} {}{} {}", methodName(request.method), request.url, headers, cut(request.body))));
}

void HttpClient::logOutcome(const HttpRequest& request) const {
    if (const HttpResponse* reply = request.response()) {
        Log::info(masked(fmt::format("HTTP {} {} {}", reply->status, request.url, cut(reply->body))));
    } else {
        Log::info(masked(fmt::format("HTTP failed {} {}", request.url, request.error())));
    }
}
