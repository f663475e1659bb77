#pragma once

#include <string>

#include "pack/source/Origin.h"

namespace Pack {

// A picture ready to be drawn.
struct Picture {
    std::string name;
    Origin origin;
    float width = 0;  // In canvas units.
    float height = 0;
    float density = 2;
    std::string viewBox;  // "x y w h"; empty when it is the picture's own size.
    std::string slice;    // "left top right bottom"; empty unless it is a nine-slice picture.
    std::string body;     // SVG markup with every definition that it uses. It may hold <emoji>.
};

}  // namespace Pack
