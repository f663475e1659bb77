#include "platform/render/GlyphCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <thread>

#include "platform/render/PictureWorkers.h"
#include "support/BareTest.h"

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

// A glyph whose coverage has clear and solid stretches longer than a run holds, and values between.
Fonts::Glyph glyphWithStretches() {
    Fonts::Glyph glyph{.bitmap = Bitmap(300, 3), .offset = {0, 5}};
    std::ranges::fill(glyph.bitmap.bytes, 255);
    for (int y = 0; y < glyph.bitmap.height; ++y) {
        for (int x = 0; x < glyph.bitmap.width; ++x)
            glyph.bitmap.pixel(x, y)[3] = x < 100 ? 0 : x < 230 ? 255 : static_cast<uint8_t>(x * 3 + y);
    }
    return glyph;
}

// A ring as a font draws a round stroke: clear outside and in, solid along the stroke, with soft edges.
Fonts::Glyph ringOf(int size) {
    Fonts::Glyph glyph{.bitmap = Bitmap(size, size)};
    std::ranges::fill(glyph.bitmap.bytes, 255);
    const float middle = static_cast<float>(size) / 2, radius = middle * 0.8f, half = middle * 0.15f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float away =
                std::abs(std::hypot(static_cast<float>(x) - middle, static_cast<float>(y) - middle) - radius);
            glyph.bitmap.pixel(x, y)[3] = static_cast<uint8_t>(std::clamp(half + 0.5f - away, 0.f, 1.f) * 255);
        }
    }
    return glyph;
}

// Two pixels wider and higher, each outer pixel a copy of the nearest one inside.
Bitmap rimmed(const Bitmap& bitmap) {
    Bitmap padded(bitmap.width + 2, bitmap.height + 2);
    for (int y = 0; y < padded.height; ++y) {
        for (int x = 0; x < padded.width; ++x)
            std::copy_n(bitmap.pixel(std::clamp(x - 1, 0, bitmap.width - 1), std::clamp(y - 1, 0, bitmap.height - 1)),
                        4, padded.pixel(x, y));
    }
    return padded;
}

// Whole, and with the rim that the atlas's shared pages give it.
TEST(GlyphCacheTest, GivesBackTheGlyphsItKeeps) {
    Fonts::Glyph blank{.offset = {3, 0}};
    blank.bitmap.width = 5;
    blank.bitmap.height = 7;
    for (const Fonts::Glyph& glyph : {glyphOf(9, 13), glyphWithStretches(), blank, ringOf(60)}) {
        GlyphCache glyphs = cache();
        EXPECT_FALSE(glyphs.find(1));
        glyphs.keep(1, glyph);
        const auto found = glyphs.find(1);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->bitmap.width, glyph.bitmap.width);
        EXPECT_EQ(found->bitmap.height, glyph.bitmap.height);
        EXPECT_EQ(found->bitmap.bytes, glyph.bitmap.bytes);
        EXPECT_EQ(found->offset, glyph.offset);

        const auto withRim = glyphs.findWithRim(1);
        ASSERT_TRUE(withRim);
        EXPECT_EQ(withRim->bitmap.bytes, glyph.bitmap.bytes.empty() ? glyph.bitmap.bytes : rimmed(glyph.bitmap).bytes);
        EXPECT_EQ(withRim->offset, glyph.offset);
    }
}

// Most of a glyph is clear or solid, which is kept in far fewer bytes than its pixels.
TEST(GlyphCacheTest, KeepsAGlyphInFewerBytesThanItHasPixels) {
    GlyphCache glyphs = cache();
    glyphs.keep(1, ringOf(60));
    EXPECT_LT(glyphs.bytesKept(), size_t{60 * 60 / 3});
}

// The bound counts the bytes kept, and the oldest go first.
TEST(GlyphCacheTest, KeepsNoMoreThanItsBytes) {
    GlyphCache glyphs = cache();
    const Fonts::Glyph glyph = glyphOf(64, 64);
    uint64_t key = 0;
    for (glyphs.keep(key, glyph); glyphs.find(0); glyphs.keep(++key, glyph))
        ASSERT_LE(glyphs.bytesKept(), GlyphCache::mostBytes);
    EXPECT_LE(glyphs.bytesKept(), GlyphCache::mostBytes);
    EXPECT_GT(key, 2u);
    EXPECT_TRUE(glyphs.find(1));
    EXPECT_TRUE(glyphs.find(key));
}

// The Latin characters of the styles found as the game starts are drawn on a guess, which waits while the game loads,
// as it would take the processors from what the first frame waits for: they are begun between the frames, or while the
// window waits for its graphics driver. The game's fonts are those of a bare game's.
class GlyphsFoundTest : public BareTest {};

TEST_F(GlyphsFoundTest, WaitWhileTheGameLoads) {
    GlyphCache glyphs(PictureWorkers::shared(), [](char32_t code, const GlyphCache::Style&) { return code; });
    glyphs.drawsAt(1);
    std::promise<std::vector<GlyphCache::TextAhead>> found;
    found.set_value({{TextStyle{}, 0}});
    glyphs.drawAheadOnceFound(found.get_future().share());
    // As between the loading screen's frames.
    glyphs.collect();
    EXPECT_EQ(glyphs.jobsAhead(), 0u);
    // As between the frames once it has loaded.
    glyphs.drawFoundAhead(false);
    EXPECT_GT(glyphs.jobsAhead(), 0u);
    for (int tries = 0; tries < 500 && glyphs.jobsAhead() > 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        glyphs.collect();
    }
    EXPECT_TRUE(glyphs.find(U'A'));
}

}  // namespace
