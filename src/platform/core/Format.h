#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Enum.h"

// Formats a number by a pattern from a text or table: "##0.00", "0.#", "00", "#,##0", "f1", "N0", "D2", "X2".
// Halves round away from zero, and the separator is always a point. An empty pattern gives the shortest form.
std::string formatNumber(double value, std::string_view pattern);
std::string formatNumber(float value, std::string_view pattern);
std::string formatNumber(int64_t value, std::string_view pattern);
inline std::string formatNumber(int value, std::string_view pattern) {
    return formatNumber(int64_t{value}, pattern);
}

// One value for `formatText`.
struct FormatArgument {
    FormatArgument(std::integral auto number) : value(static_cast<int64_t>(number)) {}
    FormatArgument(bool flag) : value(std::string(flag ? "True" : "False")) {}
    FormatArgument(float number) : value(number) {}
    FormatArgument(double number) : value(number) {}
    FormatArgument(std::string text) : value(std::move(text)) {}
    FormatArgument(std::string_view text) : value(std::string(text)) {}
    FormatArgument(const char* text) : value(std::string(text)) {}
    FormatArgument(NamedEnum auto member) : value(enumName(member)) {}

    std::variant<int64_t, float, double, std::string> value;
};

// Fills "{0}" and "{1:0.#}" in a pattern that comes from content. A bad pattern is logged and returned as it is.
std::string formatTextWith(std::string_view pattern, std::span<const FormatArgument> arguments);

std::string formatText(std::string_view pattern, const auto& first, const auto&... rest) {
    const FormatArgument arguments[] = {FormatArgument(first), FormatArgument(rest)...};
    return formatTextWith(pattern, arguments);
}
