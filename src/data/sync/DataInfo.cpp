/*
 * Builds dotted upload keys and lays changes with such keys over a copy of a document, in list
 * order.
 */
#include "data/sync/DataInfo.h"

namespace DataCenter {

JsonMembers withPrefix(std::string_view prefix, const JsonMembers& members) {
    JsonMembers result;
    for (const auto& [key, value] : members) result.add(fmt::format("{}.{}", prefix, key), value);
    return result;
}

std::shared_ptr<Json> overlay(const Json& document, const JsonMembers& changes) {
    const auto result = json::makeNull();
    json::copy(*result, document);
    for (const auto& [path, value] : changes) {
        Json* place = result.get();
        for (const std::string& name : strings::split(path, '.')) {
            // Whatever stands in the way of a longer path becomes an object: "a.b" laid over {"a":
            // 1} replaces the 1.
            if (!json::isObject(*place)) json::setObject(*place);
            place = &json::addMember(*place, name);
        }
        writeJson(*place, value);
    }
    return result;
}

}  // namespace DataCenter
