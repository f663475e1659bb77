/*
 * Formats numbers by a pattern and fills the numbered holes of a text. Apart from hex, a pattern
 * is first reduced to a NumberShape; the number becomes a string of whole digits and one of
 * decimals, and `assemble` trims, pads, groups and signs them by that shape. `formatTextWith`
 * copies the literal text and sends each numeric argument to the `formatNumber` for its type.
 */
#include "platform/core/Format.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Strings.h"

namespace {

// Caps a stated precision and the decimals of a pattern: "f50" gives 18 decimals.
constexpr int mostDigits = 18;

struct NumberShape {
    int wholeDigits = 1;
    int leastDecimals = 0;
    int mostDecimals = 0;
    bool grouped = false;
    std::string_view prefix;
    std::string_view suffix;
};

// The precision of a pattern such as "f1", if it is of that form and starts with the letter.
std::optional<int> precisionAfter(char letter, std::string_view pattern, int unstated) {
    // The added bit makes an ASCII capital small, so `letter` has to be passed in lower case.
    if (pattern.empty() || (pattern[0] | 0x20) != letter) return std::nullopt;
    const auto precision = pattern.size() == 1 ? unstated : strings::parseInt(pattern.substr(1));
    return precision ? std::optional(std::clamp(*precision, 0, mostDigits)) : std::nullopt;
}

NumberShape shapeOf(std::string_view pattern) {
    if (const auto decimals = precisionAfter('f', pattern, 2)) return {1, *decimals, *decimals};
    if (const auto decimals = precisionAfter('n', pattern, 2)) return {1, *decimals, *decimals, true};
    if (const auto digits = precisionAfter('d', pattern, 1)) return {std::max(*digits, 1)};

    const size_t start = pattern.find_first_of("0#");
    // A pattern with no digit place gives a plain whole number, and its own text is not shown.
    if (start == std::string_view::npos) return {};
    const std::string_view digits = pattern.substr(start, pattern.find_last_of("0#") - start + 1);
    const std::string_view whole = digits.substr(0, digits.find('.'));
    const std::string_view decimals = digits.substr(std::min(digits.size(), whole.size() + 1));
    // "~#,##0.0# kg" gives one whole digit, one to two decimals, grouping, the prefix "~" and the
    // suffix " kg". Where the decimals hold no 0, `rfind` returns npos, and adding 1 wraps it to
    // 0.
    return {static_cast<int>(std::ranges::count(whole, '0')),
            std::min(static_cast<int>(decimals.rfind('0') + 1), mostDigits),
            std::min(static_cast<int>(decimals.size()), mostDigits),
            strings::contains(whole, ","),
            pattern.substr(0, start),
            pattern.substr(start + digits.size())};
}

// With a comma between each three digits from the right.
std::string withCommas(std::string_view digits) {
    std::string text;
    text.reserve(digits.size() + digits.size() / 3);
    for (size_t at = 0; at < digits.size(); ++at) {
        if (at > 0 && (digits.size() - at) % 3 == 0) text += ',';
        text += digits[at];
    }
    return text;
}

std::string assemble(bool negative, std::string whole, std::string decimals, const NumberShape& shape) {
    while (std::ssize(decimals) > shape.leastDecimals && decimals.back() == '0') decimals.pop_back();
    // A lone zero counts as no digits: "#.#" shows 0.5 as ".5", while "0.#" pads it back to "0.5".
    if (whole == "0") whole.clear();
    // Drops the sign of a number that rounded to zero, so -0.04 under "0.0" is "0.0". This has to
    // precede the padding, which would make `whole` non-empty.
    if (whole.empty() && decimals.find_first_not_of('0') == std::string::npos) negative = false;
    if (std::ssize(whole) < shape.wholeDigits) whole = std::string(shape.wholeDigits - whole.size(), '0') + whole;
    // Grouping follows padding so that added zeros get commas too: 12 under "0,000" is "0,012".
    if (shape.grouped) whole = withCommas(whole);
    return fmt::format("{}{}{}{}{}{}", negative ? "-" : "", shape.prefix, whole, decimals.empty() ? "" : ".", decimals,
                       shape.suffix);
}

std::string formatArgument(const FormatArgument& argument, std::string_view pattern) {
    return std::visit(
        [pattern]<class T>(const T& value) {
            if constexpr (std::same_as<T, std::string>) {
                return value;
            } else {
                return formatNumber(value, pattern);
            }
        },
        argument.value);
}

}  // namespace

std::string formatNumber(double value, std::string_view pattern) {
    if (pattern.empty() || !std::isfinite(value)) return fmt::to_string(value);
    const NumberShape shape = shapeOf(pattern);
    // Cutting to 15 digits first makes a half as written (2.675) round as one.
    const double scaled = std::abs(value) * std::pow(10.0, shape.mostDecimals);
    // 1.005 with two decimals scales to 100.49999999999999, which is cut to 100.5, rounds to 101
    // and ends as 1.01.
    const double rounded = std::round(strings::parseDouble(fmt::format("{:.15g}", scaled)).value_or(scaled));
    // The width leaves at least one whole digit before the split: 0.05 under "0.00" becomes "005",
    // then "0" and "05".
    const std::string digits = fmt::format("{:0{}.0f}", rounded, shape.mostDecimals + 1);
    const size_t point = digits.size() - shape.mostDecimals;
    return assemble(value < 0, digits.substr(0, point), digits.substr(point), shape);
}

std::string formatNumber(float value, std::string_view pattern) {
    // Going through the shortest text drops the error of widening: 0.35f is 0.34999999 as a
    // double, but gives "0.4" under "0.0".
    const std::string shortest = fmt::to_string(value);
    return pattern.empty() ? shortest : formatNumber(strings::parseDouble(shortest).value_or(value), pattern);
}

std::string formatNumber(int64_t value, std::string_view pattern) {
    if (const auto digits = precisionAfter('x', pattern, 1)) {
        // A negative number is written with a minus sign, not in two's complement.
        const std::string hex = fmt::format("{:0{}x}", value, *digits);
        return pattern[0] == 'X' ? strings::toUpper(hex) : hex;
    }
    const NumberShape shape = shapeOf(pattern);
    // The sign is cut from the text instead of negating the value, which would overflow for the
    // smallest int64.
    return assemble(value < 0, fmt::to_string(value).substr(value < 0), std::string(shape.leastDecimals, '0'), shape);
}

std::string formatTextWith(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string result;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // "{{" and "}}" stand for one brace, and a single "}" outside a hole is copied as it is.
        const bool doubled = (c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c;
        if (doubled) ++i;
        if (doubled || c != '{') {
            result.push_back(c);
            continue;
        }
        const size_t end = pattern.find('}', i);
        // With no closing brace the length is too large and `substr` stops at the end of the text;
        // the check on `end` below then rejects the pattern.
        const std::string_view hole = pattern.substr(i + 1, end - i - 1);
        const size_t colon = std::min(hole.find(':'), hole.size());
        const int index = strings::parseInt(hole.substr(0, colon)).value_or(-1);
        if (end == std::string_view::npos || index < 0 || index >= std::ssize(arguments)) {
            Log::error("Bad format: {}", pattern);
            return std::string(pattern);
        }
        result += formatArgument(arguments[index], hole.substr(std::min(colon + 1, hole.size())));
        i = end;
    }
    return result;
}
