#include "platform/render/GlyphCache.h"

#include <gtest/gtest.h>

#include "platform/render/PictureWorkers.h"

namespace {

// A white glyph whose coverage runs through every value.
Fonts::Glyph glyphOf(int width, int height, Vec2 offset = {1, -2}) {
    Fonts::Glyph glyph{.bitmap = Bitmap(width, height), .offset = offset};
    for (size_t pixel = 0; pixel < glyph.bitmap.bytes.size() / 4; ++pixel) {
        std::fill_n(&glyph.bitmap.bytes[pixel * 4], 3, uint8_t{255});
        glyph.bitmap.bytes[pixel * 4 + 3] = static_cast<uint8_t>(pixel * 37);
    }
    return glyph;
}

GlyphCache cache() {
    return GlyphCache(PictureWorkers::shared(), [](char32_t code, const GlyphCache::Style&) { return code; });
}

TEST(GlyphCacheTest, GivesBackTheGlyphsItKeeps) {
    Fonts::Glyph blank{.offset = {3, 0}};
    blank.bitmap.width = 5;
    blank.bitmap.height = 7;
    for (const Fonts::Glyph& glyph : {glyphOf(9, 13), blank}) {
        GlyphCache glyphs = cache();
        EXPECT_FALSE(glyphs.find(1));
        glyphs.keep(1, glyph);
        const auto found = glyphs.find(1);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->bitmap.width, glyph.bitmap.width);
        EXPECT_EQ(found->bitmap.height, glyph.bitmap.height);
        EXPECT_EQ(found->bitmap.bytes, glyph.bitmap.bytes);
        EXPECT_EQ(found->offset, glyph.offset);
    }
}

// The bound counts a byte a pixel, and the oldest go first.
TEST(GlyphCacheTest, KeepsNoMoreThanItsBytes) {
    GlyphCache glyphs = cache();
    constexpr int side = 64;
    constexpr uint64_t fit = GlyphCache::mostBytes / (side * side);
    for (uint64_t key = 0; key <= fit; ++key) glyphs.keep(key, glyphOf(side, side));
    EXPECT_FALSE(glyphs.find(0));
    EXPECT_TRUE(glyphs.find(1));
    EXPECT_TRUE(glyphs.find(fit));
}

}  // namespace
