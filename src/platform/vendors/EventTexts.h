#pragma once

#include <string>
#include <utility>
#include <vector>

// An event's properties as names and texts, in order.
using EventTexts = std::vector<std::pair<std::string, std::string>>;
