#pragma once

#include <string>
#include <string_view>

namespace Pack {

// The same pixels as the PNG given, as red, green, blue and alpha whose rows are stored without filters. The game
// decodes a picture as the screen that shows it opens, and undoing a filter costs it more than inflating the rows:
// unfiltered, the packed art decodes in half the time, and its flat colours pack no larger. Any thread may call it.
std::string unfilteredPng(std::string_view png);

}  // namespace Pack
