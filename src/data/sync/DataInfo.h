#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Fields.h"

namespace DataCenter {

// The members of a JSON object, in order. An empty pointer is null.
using JsonMembers = OrderedMap<std::string, std::shared_ptr<Json>>;

// A reply of the data endpoint, and also one entry of an upload queue.
struct DataInfo {
    static constexpr int SuccessCode = 1;

    int FIELD(code);
    std::string FIELD(msg);
    std::optional<JsonMembers> FIELD(data);
};

// How a post ended. Only a readable reply can refuse it.
enum class PostResult { Accepted, Refused, NoReply };

// The same members, each with the prefix and a point in front of its name.
JsonMembers withPrefix(std::string_view prefix, const JsonMembers& members);

// A copy of the document with each change set at its dotted path in turn, as the server does with a post.
std::shared_ptr<Json> overlay(const Json& document, const JsonMembers& changes);

}  // namespace DataCenter
