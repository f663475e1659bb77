/*
 * Turns a method, an address, headers and a body into an `HttpRequest` whose completion handler
 * sorts the outcome into three paths: success, failed lookup of the game server's host, or any
 * other failure. The senders differ in how they make the body; each one goes through `_GetRequest`
 * and then `sent`, which starts the request and hands back the shared handle, so the caller can
 * still abort it. Of the senders, only the form one can take a DNS fallback.
 */
#include "services/http/HttpMgr.h"

#include "framework/settings/Settings.h"
#include "platform/core/Strings.h"
#include "services/analytics/CrashReportBridge.h"

namespace {

// The error text must name the host of the configured game server. A failed lookup of any other
// host therefore takes the ordinary failure path, even when the caller gave a `dnsErrorAction`.
bool firstHostNotFound(const HttpRequest& request) {
    return request.state() == HttpState::Error && request.hostNotFound() &&
           strings::contains(request.error(), Url::hostOf(Settings::current().gameServer));
}

std::string failureText(const HttpRequest& request) {
    switch (request.state()) {
        // A success has already returned before this text is built, so here the server did answer,
        // but with a failing status. Status 500 with message "Oops" and body "x" gives "Server
        // send Error:500-Oops-x".
        case HttpState::Finished: {
            const HttpResponse& response = *request.response();
            return fmt::format("Server send Error:{0}-{1}-{2}", response.status, response.message, response.body);
        }
        case HttpState::Error: return "Error:" + (request.error().empty() ? "No Exception" : request.error());
        case HttpState::Aborted: return "Request Aborted!";
        case HttpState::ConnectionTimedOut: return "Connection Timed Out!";
        case HttpState::TimedOut: return "Processing the request Timed Out!";
        default: return "Unknown error!";
    }
}

HttpMgr::Request sent(HttpMgr::Request request) {
    request->send();
    return request;
}

}  // namespace

HttpMgr::Request HttpMgr::_GetRequest(HttpMethod method, const std::string& url, HttpFields headers, std::string body,
                                      Reply cback, Reply dnsErrorAction, bool uploadErrorLog) {
    Request request = HttpRequest::create(method, url);
    request->headers = std::move(headers);
    request->body = std::move(body);
    // The callbacks are captured by value because the handler runs after the caller's frame is
    // gone. One of the two runs for each completion: `dnsErrorAction` replaces `cback` and skips
    // the log, while any other failure is logged first and then reached through `cback` with a
    // null response.
    request->onDone = [cback, dnsErrorAction, uploadErrorLog](HttpRequest& done) {
        if (done.success()) return cback(done, done.success());
        if (dnsErrorAction && firstHostNotFound(done)) return dnsErrorAction(done, nullptr);
        _logError(done.url, failureText(done), uploadErrorLog);
        cback(done, nullptr);
    };
    return request;
}

HttpMgr::Request HttpMgr::GetSend(const std::string& url, HttpFields headers, const std::optional<HttpFields>& param,
                                  Reply cback, bool uploadErrorLog) {
    std::string body;
    // An absent `param` leaves the body empty, while one that is present but has no fields still
    // sends an empty JSON object.
    if (param) {
        const auto object = json::parse("{}");
        for (const auto& [name, value] : *param) json::setString(json::addMember(*object, name), value);
        body = json::dump(*object);
    }
    return sent(_GetRequest(HttpMethod::Get, url, std::move(headers), std::move(body), cback, {}, uploadErrorLog));
}

HttpMgr::Request HttpMgr::PostSend(const std::string& url, HttpFields headers, std::string body, Reply cback,
                                   bool uploadErrorLog) {
    return sent(_GetRequest(HttpMethod::Post, url, std::move(headers), std::move(body), cback, {}, uploadErrorLog));
}

HttpMgr::Request HttpMgr::PostFormSend(const std::string& url, HttpFields headers, const HttpFields& param, Reply cback,
                                       Reply dnsErrorAction, bool uploadErrorLog) {
    return sent(_GetRequest(HttpMethod::Post, url, std::move(headers), Url::form(param), cback, dnsErrorAction,
                            uploadErrorLog));
}

HttpMgr::Request HttpMgr::DeleteSend(const std::string& url, HttpFields headers, std::string body, Reply cback,
                                     bool uploadErrorLog) {
    return sent(_GetRequest(HttpMethod::Delete, url, std::move(headers), std::move(body), cback, {}, uploadErrorLog));
}

void HttpMgr::_logError(const std::string& url, const std::string& msg, bool uploadErrorLog) {
    if (uploadErrorLog) CrashReportBridge::LogException("HTTP url: " + url + " failed: " + msg);
}
