/*
 * Keeps properties as typed values and turns them into the two forms that the services take. Both
 * forms are rebuilt from the entries at each call, so a later Add shows only after another call.
 * The type held by the value picks its conversion.
 */
#include "services/analytics/PropertyBag.h"

#include <algorithm>

#include "platform/core/Codec.h"

namespace {

struct AsText {
    using Result = std::optional<std::string>;

    Result operator()(std::monostate) const { return std::nullopt; }
    Result operator()(bool flag) const { return flag ? "True" : "False"; }
    Result operator()(int64_t number) const { return fmt::to_string(number); }
    // Seven significant digits: 0.1f gives 0.1, and 12345678 gives 1.234568E+07.
    Result operator()(float number) const { return fmt::format("{:.7G}", number); }
    Result operator()(double number) const { return fmt::format("{:.15G}", number); }
    Result operator()(const std::string& text) const { return text; }
};

struct IntoJson {
    void operator()(std::monostate) const { json::setNull(target); }
    void operator()(const auto& value) const { writeJson(target, value); }

    Json& target;
};

}  // namespace

std::optional<std::string> EventValue::text() const {
    return std::visit(AsText{}, value);
}

PropertyBag& PropertyBag::Add(std::string_view key, EventValue value) {
    // A repeated key takes the new value but keeps its place: a=1, b=2, a=3 ends as a=3, b=2.
    const auto known = std::ranges::find_if(entries, [&](const auto& entry) { return entry.first == key; });
    if (known == entries.end()) {
        entries.emplace_back(key, std::move(value));
    } else {
        known->second = std::move(value);
    }
    return *this;
}

const Json& PropertyBag::json() {
    json::setObject(*jsonCopy);
    for (const auto& [key, entry] : entries) std::visit(IntoJson{json::addMember(*jsonCopy, key)}, entry.value);
    return *jsonCopy;
}

const EventTexts& PropertyBag::texts() {
    textCopy.clear();
    for (const auto& [key, entry] : entries) {
        // An absent value is skipped here, while the JSON carries it as null.
        if (auto text = entry.text()) textCopy.emplace_back(key, std::move(*text));
    }
    return textCopy;
}
