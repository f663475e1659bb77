#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

// A large texture into which a board copies its item icons as they load, so that they are all drawn from one.
class ProductIconPack : public Object {
public:
    ProductIconPack(TexturePtr texPack, int texWidthHeight);

    // The pack and the icon's cell in it, or null when it does not hold the icon.
    TexturePtr tryGet(const std::string& path, Rect& uvRect) const;
    // The texture to draw with and the part of it to show: the pack, or the icon itself when it cannot be packed.
    TexturePtr tryAdd(const std::string& path, const TexturePtr& icon, Rect& uvRect);

private:
    TexturePtr texPack;
    int texWidthHeight;
    std::unordered_map<std::string, Rect> cacheUVRects;
};
