#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/core/IndexedMembers.h"

// Members keep the order in which they were read or written, and a member is found by its name at once.
using Json = nlohmann::basic_json<IndexedMembers>;

// What typed reading and writing need of `Json`, so that most files do without the library's slow header.
// Asking a value for a kind that it cannot give throws.
namespace json {

// Throws for text that is not JSON or is nested absurdly deep.
std::shared_ptr<Json> parse(std::string_view text);
// Compact text; bytes that are not UTF-8 are replaced.
std::string dump(const Json& value);
std::shared_ptr<Json> makeNull();

bool isNull(const Json& value);
bool isString(const Json& value);
bool isArray(const Json& value);
bool isObject(const Json& value);

// These convert where nothing is lost: "12" and 12.0 are integers, 0 and "false" are flags, 12 is a text.
bool asBool(const Json& value);
int64_t asInteger(const Json& value, int64_t least, int64_t most);
double asDouble(const Json& value);
std::string asString(const Json& value);

size_t elementCount(const Json& array);
const Json& element(const Json& array, size_t index);
size_t memberCount(const Json& object);
const std::string& memberName(const Json& object, size_t index);
const Json& memberValue(const Json& object, size_t index);
// Nothing when the value is no object or lacks the member.
const Json* findMember(const Json& object, std::string_view name);

void copy(Json& target, const Json& source);
void setNull(Json& target);
void setBool(Json& target, bool value);
void setInteger(Json& target, int64_t value);
void setDouble(Json& target, double value);
// Written with the digits of the float: 0.99, not 0.9900000095367432.
void setFloat(Json& target, float value);
void setString(Json& target, std::string_view value);
void setArray(Json& target);
void setObject(Json& target);
Json& addElement(Json& array);
Json& addMember(Json& object, const std::string& name);

}  // namespace json
