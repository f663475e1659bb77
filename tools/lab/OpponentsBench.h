#pragma once

#include <string>

// What the first look at each race costs after a month away, when its simulated opponents catch up on the time
// that passed: `opponents_refresh_ms.<race>` and their largest, the median of `runs` fresh games.
std::string measureOpponents(int runs);
