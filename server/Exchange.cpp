/*
 * Finds a request's headers and parameters by name, and wraps a result or a reason in the JSON
 * envelope of a reply.
 */
#include "server/Exchange.h"

#include <nlohmann/json.hpp>

#include "platform/core/Strings.h"

namespace {

std::string valueOf(const std::map<std::string, std::string>& values, const std::string& name) {
    const auto found = values.find(name);
    return found == values.end() ? "" : found->second;
}

}  // namespace

std::string ServerRequest::header(const std::string& name) const {
    return valueOf(headers, strings::toLower(name));
}

// Unlike a header's, a parameter's name must match in upper and lower case.
std::string ServerRequest::parameter(const std::string& name) const {
    return valueOf(parameters, name);
}

ServerReply ServerReply::success(const Json& data) {
    return {.body = json::dump({{"code", 1}, {"msg", ""}, {"data", data}})};
}

ServerReply ServerReply::refusal(const std::string& reason, int status) {
    return {.status = status, .body = json::dump({{"code", 0}, {"msg", reason}})};
}
