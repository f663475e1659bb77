#include "services/http/ServerDataHelper.h"

#include "platform/core/Log.h"
#include "platform/net/HttpRequest.h"

std::optional<ServerDataRootBase> ServerDataHelper::read(const HttpResponse* resp, const Schema& schema,
                                                         void* envelope) {
    ServerDataRootBase failure;
    failure.code = ServerDataRootBase::NoReply;
    failure.msg = "Please check the network!";
    if (!resp) return failure;
    try {
        schema.read(*json::parse(resp->body), envelope);
        return std::nullopt;
    } catch (const std::exception& problem) {
        failure.msg = fmt::format("The reply cannot be read: {}", problem.what());
        return failure;
    }
}

void ServerDataHelper::logUnlessSuccess(const ServerDataRootBase& envelope) {
    if (!envelope.succeeded()) Log::info("Request own server. code: {0} error: {1}", envelope.code, envelope.msg);
}
