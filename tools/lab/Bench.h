#pragma once

#include <string>

// Prints one `name=value` a line, for the named measurement or else for all. Returns the exit code.
int bench(const std::string& only);
