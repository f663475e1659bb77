#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text helpers. None of them depends on the locale.
namespace strings {

std::string_view trim(std::string_view text);
bool isBlank(std::string_view text);
bool contains(std::string_view text, std::string_view part);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// Empty parts are kept, so an empty text gives one empty part.
std::vector<std::string> split(std::string_view text, char separator);
// The parts between runs of blanks.
std::vector<std::string> words(std::string_view text);

std::string join(const auto& parts, std::string_view separator) {
    return fmt::to_string(fmt::join(parts, separator));
}

// Blanks around the number and a sign are allowed; trailing text and overflow give nothing.
std::optional<int> parseInt(std::string_view text);
std::optional<int64_t> parseInt64(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

// The same, but a bad text throws.
int toInt(std::string_view text);
int64_t toInt64(std::string_view text);
float toFloat(std::string_view text);

// Broken sequences become U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

}  // namespace strings
