#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

// What a request's signature is made with. Keys are ordered by their bytes.
namespace GUtils {

// The values in the order of their keys, joined by "|".
std::string GetDictionaryASCIIValue(const std::map<std::string, std::string>& paramsMap);
// The object with its members in the order of their keys. Objects inside it stay as they are.
std::shared_ptr<Json> GetDictionaryByASCIISort(const Json& paramsMap);
std::string SHA256EncryptString(std::string_view data);

}  // namespace GUtils
