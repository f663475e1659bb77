#pragma once

#include <vector>

#include "pack/output/Package.h"

namespace Pack {

class Content;

// Draws the pictures whose names start with one of the prefixes, on all cores. Gives PNGs by name.
Files drawPictures(Content& content, const std::vector<std::string>& prefixes);
// Puts all that was gathered into its store, and gives the files of the packed folder.
Files ship(Content& content);

}  // namespace Pack
