/*
 * Parses a reply body into the caller's envelope through its schema, and reports a missing or
 * unreadable reply as a failed envelope instead of an exception.
 */
#include "services/http/ServerDataHelper.h"

#include "platform/core/Log.h"
#include "platform/net/HttpRequest.h"

namespace {

// An envelope that says why there is no reply to read.
std::optional<ServerDataRootBase> failure(std::string why) {
    std::optional<ServerDataRootBase> envelope(std::in_place);
    envelope->code = ServerDataRootBase::NoReply;
    envelope->msg = std::move(why);
    return envelope;
}

}  // namespace

std::optional<ServerDataRootBase> ServerDataHelper::read(const HttpResponse* resp, const Schema& schema,
                                                         void* envelope) {
    if (!resp) return failure("Please check the network!");
    try {
        // The schema may throw with `envelope` half filled, which is why the caller resets it
        // before copying the failure in. An empty optional means that it was filled completely.
        schema.read(*json::parse(resp->body), envelope);
        return std::nullopt;
    } catch (const std::exception& problem) {
        return failure(fmt::format("The reply cannot be read: {}", problem.what()));
    }
}

void ServerDataHelper::logUnlessSuccess(const ServerDataRootBase& envelope) {
    if (!envelope.succeeded()) Log::info("Request own server. code: {0} error: {1}", envelope.code, envelope.msg);
}
