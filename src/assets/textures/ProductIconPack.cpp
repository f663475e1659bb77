/*
 * Copies square icons into a grid of equal cells, filled row by row in order of arrival, and
 * remembers the rectangle of each path. The size of that map is also the number of the next free
 * cell, so removing an entry would hand out a cell still in use.
 */
#include "assets/textures/ProductIconPack.h"

#include "platform/core/Log.h"

ProductIconPack::ProductIconPack(TexturePtr texPack, int texWidthHeight)
    : texPack(std::move(texPack)), texWidthHeight(texWidthHeight) {}

TexturePtr ProductIconPack::tryGet(const std::string& path, Rect& uvRect) const {
    const auto cached = cacheUVRects.find(path);
    if (cached == cacheUVRects.end()) return nullptr;
    uvRect = cached->second;
    return texPack;
}

TexturePtr ProductIconPack::tryAdd(const std::string& path, const TexturePtr& icon, Rect& uvRect) {
    if (TexturePtr packed = tryGet(path, uvRect)) return packed;

    // The whole texture, for the returns below that give back the icon itself.
    uvRect = {{0, 0}, {1, 1}};
    if (!texPack || icon->width() != texWidthHeight || icon->height() != texWidthHeight) return icon;
    const int columns = texPack->width() / texWidthHeight;
    const int rows = texPack->height() / texWidthHeight;
    const int cell = static_cast<int>(cacheUVRects.size());
    // A full pack keeps its icons, and later ones are drawn from their own textures.
    if (cell >= columns * rows) return icon;
    if (icon->width() == 0 || icon->height() == 0) {
        Log::error("isReadable not: {}", path);
        return icon;
    }

    // The icon is decoded where the pack is drawn, not here.
    const int x = cell % columns * texWidthHeight;
    const int y = cell / columns * texWidthHeight;
    texPack->write(icon, x, y);
    icon->dropPixels();
    const Vec2 packSize(texPack->width(), texPack->height());
    // With a pack of 1024 by 1024 and icons of 128 there are 8 columns, so cell 10 lies at x 256,
    // y 128, and its rectangle runs from (0.25, 0.125) to (0.375, 0.25).
    uvRect = {Vec2(x, y) / packSize, Vec2(x + texWidthHeight, y + texWidthHeight) / packSize};
    cacheUVRects.emplace(path, uvRect);
    return texPack;
}
