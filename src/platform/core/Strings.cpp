/*
 * Trims, splits, converts and re-encodes text. Case changes touch only the ASCII letters, so the
 * bytes of other UTF-8 characters pass through unchanged. The number functions share one template
 * that trims, parses and gives nothing on failure; the toInt family turns that nothing into an
 * exception.
 */
#include "platform/core/Strings.h"

#include <algorithm>
#include <charconv>

namespace strings {
namespace {

constexpr std::string_view blanks = " \t\r\n\v\f";
constexpr char32_t replacementCharacter = 0xFFFD;

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

template <class Number>
std::optional<Number> parse(std::string_view text) {
    text = trim(text);
    // from_chars takes a minus but no plus, so one plus is dropped here. In "+-5" it stays, which
    // makes the parse fail instead of giving -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class Number>
Number parseOrThrow(std::string_view text) {
    if (const auto value = parse<Number>(text)) return *value;
    throw std::invalid_argument(fmt::format("\"{}\" is not a number of the needed kind", text));
}

}  // namespace

std::string_view trim(std::string_view text) {
    const size_t start = text.find_first_not_of(blanks);
    if (start == std::string_view::npos) return text.substr(0, 0);
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

bool isBlank(std::string_view text) {
    return trim(text).empty();
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, lower, lower);
}

std::string toLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), lower);
    return result;
}

std::string toUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), upper);
    return result;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty search text would be found at 0 for ever without moving on, so the text is then
    // returned as it is. Inserted text is not searched again: "aaa" with "aa" replaced by "b"
    // gives "ba".
    for (size_t found; !from.empty() && (found = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (size_t found; (found = text.find(separator)) != std::string_view::npos; text.remove_prefix(found + 1)) {
        parts.emplace_back(text.substr(0, found));
    }
    parts.emplace_back(text);
    return parts;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> parts;
    // After trimming, the text starts with a non-blank, so each word has at least one byte and the
    // loop moves on.
    for (text = trim(text); !text.empty(); text = trim(text.substr(parts.back().size()))) {
        parts.emplace_back(text.substr(0, text.find_first_of(blanks)));
    }
    return parts;
}

std::optional<int> parseInt(std::string_view text) {
    return parse<int>(text);
}

std::optional<int64_t> parseInt64(std::string_view text) {
    return parse<int64_t>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parse<float>(text);
}

std::optional<double> parseDouble(std::string_view text) {
    return parse<double>(text);
}

int toInt(std::string_view text) {
    return parseOrThrow<int>(text);
}

int64_t toInt64(std::string_view text) {
    return parseOrThrow<int64_t>(text);
}

float toFloat(std::string_view text) {
    return parseOrThrow<float>(text);
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        const int length = std::countl_one(lead);
        // The leading ones of the first byte give the sequence's length, and the mask keeps the
        // bits below them. For C3 A9 the length is 2 and the code 3; the next byte then makes it 3
        // << 6 | 0x29, which is 0xE9.
        char32_t code = lead & (0x7F >> length);
        int missing = std::max(length - 1, 0);
        // A byte that does not continue the sequence is left unread and starts the next one: C3 41
        // gives U+FFFD and then "A".
        for (; missing > 0 && i < text.size() && (text[i] & 0xC0) == 0x80; --missing)
            code = code << 6 | (text[i++] & 0x3F);
        const bool sound = missing == 0 && length != 1 && length <= 4 && code <= 0x10FFFF;
        result.push_back(sound ? code : replacementCharacter);
    }
    return result;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t code : text) {
        const int trailing = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        // Only the low byte survives the cast: for one trailing byte 0x7FC0 leaves C0, for two it
        // is E0, for three F0. So 0xE9 becomes C3 A9.
        const unsigned lead = trailing == 0 ? 0 : 0xFF80u >> trailing;
        result.push_back(static_cast<char>(lead | code >> 6 * trailing));
        for (int i = trailing - 1; i >= 0; --i) result.push_back(static_cast<char>(0x80 | (code >> 6 * i & 0x3F)));
    }
    return result;
}

}  // namespace strings
