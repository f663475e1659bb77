#pragma once

#include <string>

#include "pack/art/Picture.h"

namespace Pack {

// All that decides a picture's pixels, as a key for the cache.
std::string recipeOf(const Picture& picture);
// The picture as a PNG that carries its density and slices. Any thread may call it.
std::string rasterise(const Picture& picture);

}  // namespace Pack
