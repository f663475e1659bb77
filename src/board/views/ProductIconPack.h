#pragma once

#include <string>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

// One large texture that gathers the item icons which a board shows.
class ProductIconPack : public Component {
public:
    // The atlas and the icon's cell in it, or null when it does not hold the icon.
    TexturePtr tryGet(const std::string& path, Rect& uvRect);
    // The texture to draw with and the part of it to show: the atlas, or the icon itself when it cannot be packed.
    TexturePtr tryAdd(const std::string& path, const TexturePtr& texOriginal, Rect& uvRect);
};
