#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Json.h"

struct ServerRequest {
    std::string method;
    std::string path;
    // The path and query as they were sent.
    std::string target;
    // Names are in lower case.
    std::map<std::string, std::string> headers;
    // The query's values and the fields of a form.
    std::map<std::string, std::string> parameters;
    std::string body;
    int clientPort = 0;
    // The body as JSON, once the service has read it; empty for a body that is not JSON.
    std::shared_ptr<const Json> document;

    // Both are empty for a name that was not sent.
    std::string header(const std::string& name) const;
    std::string parameter(const std::string& name) const;
};

struct ServerReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";

    // The game's envelope, with code 1 or code 0.
    static ServerReply success(const Json& data);
    static ServerReply refusal(const std::string& reason, int status = 200);
};

// Thrown to end a request with a refusal. Nothing that it had begun to store is kept.
struct Refusal {
    static constexpr int Unauthorized = 401;
    static constexpr int NotFound = 404;

    std::string reason;
    // The client drops what is refused with 200, and tries anything else again.
    int status = 200;
};
