#pragma once

#include <string>

#include <vector>

// Prints one `name=value` a line, for the named measurement or else for all. Returns the exit code. With `pops`,
// only the gallery entries whose names hold one of them are opened, and each one's time is printed too.
int bench(const std::string& only, const std::vector<std::string>& pops = {});
