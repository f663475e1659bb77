/*
 * Puts parameters in key order and hashes text; the ordering comes from `std::map`, whose string
 * keys compare byte by byte.
 */
#include "framework/utils/GUtilsSigning.h"

#include "platform/core/Strings.h"
#include "platform/storage/Digest.h"

namespace GUtils {

std::string GetDictionaryASCIIValue(const std::map<std::string, std::string>& paramsMap) {
    std::vector<std::string_view> values;
    // Only values are joined: b=2 and a=1 give "1|2".
    for (const auto& [key, value] : paramsMap) values.push_back(value);
    return strings::join(values, "|");
}

std::shared_ptr<Json> GetDictionaryByASCIISort(const Json& paramsMap) {
    std::map<std::string, const Json*> members;
    for (size_t i = 0; i < json::memberCount(paramsMap); ++i) {
        // Pointers into `paramsMap`, copied only once sorted. A repeated name keeps its last
        // value.
        members[json::memberName(paramsMap, i)] = &json::memberValue(paramsMap, i);
    }
    auto sorted = json::parse("{}");
    for (const auto& [key, value] : members) json::copy(json::addMember(*sorted, key), *value);
    return sorted;
}

std::string SHA256EncryptString(std::string_view data) {
    return Digest::sha256(data);
}

}  // namespace GUtils
