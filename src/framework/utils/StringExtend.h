#pragma once

#include <string_view>
#include <vector>

// Reads configured numbers. A part that is not a number is logged, and it and the rest of its row read as 0.
namespace StringExtend {

std::vector<int> ToInt(std::string_view da, char one);
// Rows are split at `one` and their `col` values at `two`.
std::vector<std::vector<int>> ToInt(std::string_view da, int col, char one, char two);

}  // namespace StringExtend
