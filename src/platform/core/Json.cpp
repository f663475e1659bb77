/*
 * Parses, converts and builds Json values behind plain functions. Text has its nesting checked
 * before the library parses it, and a conversion that cannot be made throws through failKind(),
 * which quotes at most 60 characters of the value. Returned references and pointers lead into the
 * tree that was passed in, so they last only while that part of it stays in place.
 */
#include "platform/core/Json.h"

#include <nlohmann/json.hpp>

#include "platform/core/Strings.h"

namespace json {
namespace {

constexpr int deepestNesting = 64;

[[noreturn]] void failKind(const Json& value, std::string_view wanted) {
    throw std::runtime_error(fmt::format("expected {}, found {:.60}", wanted, dump(value)));
}

// Copying and printing recurse, so depth is refused before a value exists.
void checkDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') inString = !inString;
        if (inString) {
            // A backslash also skips the character after it, so the escaped quote in "a\"[" does
            // not end the string and the bracket is not counted.
            i += c == '\\';
            continue;
        }
        depth += (c == '{' || c == '[') - (c == '}' || c == ']');
        if (depth > deepestNesting) throw std::runtime_error("the JSON is nested too deep");
    }
}

const Json::object_t& membersOf(const Json& object) {
    if (!object.is_object()) failKind(object, "an object");
    return object.get_ref<const Json::object_t&>();
}

}  // namespace

std::shared_ptr<Json> parse(std::string_view text) {
    checkDepth(text);
    return std::make_shared<Json>(Json::parse(text));
}

std::string dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::shared_ptr<Json> makeNull() {
    return std::make_shared<Json>();
}

bool isNull(const Json& value) {
    return value.is_null();
}
bool isString(const Json& value) {
    return value.is_string();
}
bool isArray(const Json& value) {
    return value.is_array();
}
bool isObject(const Json& value) {
    return value.is_object();
}

bool asBool(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
        if (strings::equalsIgnoringCase(asString(value), "true")) return true;
        if (strings::equalsIgnoringCase(asString(value), "false")) return false;
    }
    // Reached by null, arrays, objects and other texts: the text "1" is refused although the
    // number 1 is true.
    failKind(value, "true or false");
}

int64_t asInteger(const Json& value, int64_t least, int64_t most) {
    // Below 2^53, about 9.007e15, every whole double is exact, so the cast loses nothing: 12.0
    // gives 12, while 12.5 and NaN leave `number` empty.
    constexpr double exactLimit = 9e15;
    std::optional<int64_t> number;
    // Tested first because is_number_integer() is also true for unsigned values.
    // 9223372036854775808 does not fit an int64_t, so `number` stays empty and the range check
    // below throws.
    if (value.is_number_unsigned()) {
        if (std::in_range<int64_t>(value.get<uint64_t>())) number = value.get<int64_t>();
    } else if (value.is_number_integer()) {
        number = value.get<int64_t>();
    } else if (value.is_number_float()) {
        const double real = value.get<double>();
        if (std::abs(real) < exactLimit && real == std::trunc(real)) number = static_cast<int64_t>(real);
    } else if (value.is_string()) {
        number = strings::parseInt64(asString(value));
    }
    if (!number || *number < least || *number > most) failKind(value, "a whole number in range");
    return *number;
}

double asDouble(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (const auto number = value.is_string() ? strings::parseDouble(asString(value)) : std::nullopt) return *number;
    failKind(value, "a number");
}

std::string asString(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_structured()) failKind(value, "a text");
    return value.is_null() ? "" : value.dump();
}

size_t elementCount(const Json& array) {
    if (!array.is_array()) failKind(array, "an array");
    return array.size();
}

const Json& element(const Json& array, size_t index) {
    return array.at(index);
}
size_t memberCount(const Json& object) {
    return membersOf(object).size();
}
const std::string& memberName(const Json& object, size_t index) {
    return membersOf(object).data()[index].first;
}
const Json& memberValue(const Json& object, size_t index) {
    return membersOf(object).data()[index].second;
}

const Json* findMember(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    const auto& members = membersOf(object);
    const auto found = members.find(name);
    return found == members.end() ? nullptr : &found->second;
}

void copy(Json& target, const Json& source) {
    // The library's assignment takes its argument by value, so `source` may lie inside `target`.
    target = source;
}
void setNull(Json& target) {
    target = nullptr;
}
void setBool(Json& target, bool value) {
    target = value;
}
void setInteger(Json& target, int64_t value) {
    target = value;
}
void setDouble(Json& target, double value) {
    target = value;
}
void setFloat(Json& target, float value) {
    // fmt prints the fewest digits that read back as the same float, so 0.1f is stored as the
    // double 0.1. If the parser refuses the text, the widened float is stored.
    target = strings::parseDouble(fmt::to_string(value)).value_or(value);
}
void setString(Json& target, std::string_view value) {
    target = std::string(value);
}
void setArray(Json& target) {
    target = Json::array();
}
void setObject(Json& target) {
    target = Json::object();
}
Json& addElement(Json& array) {
    // Appends a null for the caller to fill; a null target first becomes an array. A later append
    // may move the elements and end this reference.
    return array.emplace_back();
}
Json& addMember(Json& object, const std::string& name) {
    // An existing member is returned with its value. The reference can end when a new name is
    // added, for instance a fifth one, for which makeRoom() replaces storage that held four.
    return object[name];
}

}  // namespace json
