#pragma once

#include <string>
#include <vector>

// What is wrong with the scene as it stands: missing text keys and glyphs, text that overflows, controls off screen.
std::vector<std::string> checkScreen();
