/*
 * Builds the requests of the data endpoint, sends them and turns what comes back into a DataInfo
 * or nothing. Get and Post differ only in method and body, and both pass through send, which
 * returns the request so that its caller can abort it.
 */
#include "data/sync/HttpManager.h"

#include "platform/Host.h"
#include "platform/device/Device.h"
#include "platform/net/HttpRequest.h"

namespace DataCenter::HttpManager {
namespace {

// A result means only that the body could be read: its code may still be a refusal, which the
// caller has to check.
std::optional<DataInfo> readReply(const HttpRequest& request) {
    if (const HttpResponse* response = request.success()) {
        try {
            return fromJsonText<DataInfo>(response->body);
        } catch (const std::exception& problem) {
            Log::error("The reply from {} cannot be read: {}", request.url, problem.what());
        }
    } else if (request.response()) {
        Log::error("{} answered with status {}", request.url, request.response()->status);
    } else {
        Log::error("No reply from {} {}", request.url, request.error());
    }
    return std::nullopt;
}

std::shared_ptr<HttpRequest> send(HttpMethod method, const std::string& url, const std::string& token, std::string body,
                                  Reply reply) {
    const auto request = HttpRequest::create(method, url);
    request->headers = {{"client-version", Host::device().appVersion},
                        {"Content-Type", "application/json"},
                        {"Authorization", "Bearer " + token}};
    request->body = std::move(body);
    // The request is handed on beside the reply because an error status leaves the reply empty;
    // DataManager reads the 401 from the request.
    request->onDone = [reply](HttpRequest& done) { reply(done, readReply(done)); };
    request->send();
    return request;
}

}  // namespace

std::shared_ptr<HttpRequest> Get(const std::string& url, const std::string& token, Reply reply) {
    return send(HttpMethod::Get, url, token, "", std::move(reply));
}

std::shared_ptr<HttpRequest> Post(const std::string& url, const std::string& token, std::string body, Reply reply) {
    return send(HttpMethod::Post, url, token, std::move(body), std::move(reply));
}

}  // namespace DataCenter::HttpManager
