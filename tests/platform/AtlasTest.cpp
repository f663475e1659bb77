#include "platform/render/Atlas.h"

#include <SDL_render.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/render/PainterParts.h"

namespace {

struct Box {
    int x, y, width, height;
};

bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Puts the rectangles, each as often as asked, and gives where they went; a rectangle that did not fit is left out.
std::vector<Box> putAll(Skyline& page, const std::vector<std::tuple<int, int, int>>& sizes) {
    std::vector<Box> put;
    for (const auto& [width, height, count] : sizes) {
        for (int i = 0; i < count; ++i) {
            if (const auto place = page.put(width, height)) put.push_back({place->x, place->y, width, height});
        }
    }
    return put;
}

// A screen's pictures, glyphs and boxes, of every height and often one tall and narrow among them: pages filled in
// rows as high as their highest picture held them at a quarter of their room.
TEST(AtlasTest, PicturesOfAllHeightsFillAPageWithoutOverlapping) {
    constexpr int width = 2048, height = 1024;
    Skyline page(width, height);
    const std::vector<std::tuple<int, int, int>> screen = {{48, 470, 1},   {120, 384, 2}, {300, 250, 3}, {180, 210, 6},
                                                           {130, 160, 10}, {90, 110, 20}, {60, 74, 40},  {30, 42, 120},
                                                           {18, 26, 200},  {12, 18, 150}, {400, 60, 4},  {20, 20, 30}};
    int64_t asked = 0, count = 0;
    for (const auto& [w, h, n] : screen) asked += int64_t{w} * h * n, count += n;
    const std::vector<Box> put = putAll(page, screen);
    ASSERT_EQ(static_cast<int64_t>(put.size()), count);
    for (size_t i = 0; i < put.size(); ++i) {
        EXPECT_GE(put[i].x, 0);
        EXPECT_GE(put[i].y, 0);
        EXPECT_LE(put[i].x + put[i].width, width);
        EXPECT_LE(put[i].y + put[i].height, height);
        for (size_t j = i + 1; j < put.size(); ++j) ASSERT_FALSE(overlap(put[i], put[j])) << i << " and " << j;
    }
    // They take a little over half the page, and the lowest of them leaves the rest of it free.
    ASSERT_GT(asked, int64_t{width} * height / 2);
    int bottom = 0;
    for (const Box& box : put) bottom = std::max(bottom, box.y + box.height);
    EXPECT_LT(int64_t{width} * bottom, asked * 5 / 4);
}

TEST(AtlasTest, APageThatIsFullTakesNoMore) {
    Skyline page(100, 50);
    EXPECT_FALSE(page.put(101, 10));
    EXPECT_FALSE(page.put(10, 51));
    const std::vector<Box> put = putAll(page, {{50, 25, 5}});
    EXPECT_EQ(put.size(), 4u);
    EXPECT_FALSE(page.put(1, 1));
    // Beside a tall one, short ones stack up to its height.
    Skyline beside(100, 50);
    ASSERT_TRUE(beside.put(40, 50));
    EXPECT_EQ(putAll(beside, {{60, 10, 6}}).size(), 5u);
}

// An atlas whose pages are textures of a software renderer drawing into a small picture.
class AtlasPagesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(renderer); }

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{SDL_CreateSoftwareRenderer(surface.get()),
                                                                           SDL_DestroyRenderer};
    Atlas atlas{renderer.get(), false};
};

// The next page is made ahead only once the pages have little room left, and the pictures that no longer fit take it,
// however long they are in coming: a dialog opened a minute later makes no page in its frames either. A lost device
// takes it too.
TEST_F(AtlasPagesTest, TheNextPageIsMadeAheadWhenTheRoomRunsLow) {
    EXPECT_FALSE(atlas.makeNextPageAhead()) << "no page yet: the first is made as it is needed";
    uint64_t key = 0;
    // Ten fill a page of 2048 by 1024: with more than half of it free, none is made ahead, with less it is.
    for (; key < 5; ++key) atlas.add(key, Bitmap(400, 400));
    EXPECT_FALSE(atlas.makeNextPageAhead());
    for (; key < 7; ++key) atlas.add(key, Bitmap(400, 400));
    ASSERT_TRUE(atlas.makeNextPageAhead());
    EXPECT_TRUE(atlas.hasPageAhead());
    EXPECT_FALSE(atlas.makeNextPageAhead()) << "one at a time";
    for (; key < 10; ++key) atlas.add(key, Bitmap(400, 400));
    EXPECT_EQ(atlas.sharedPages(), 1);
    // The eleventh takes the page made ahead.
    atlas.add(key++, Bitmap(400, 400));
    EXPECT_EQ(atlas.sharedPages(), 2);
    EXPECT_FALSE(atlas.hasPageAhead());

    // Both pages full, the rows at their feet too.
    for (; key < 20; ++key) atlas.add(key, Bitmap(400, 400));
    for (; key < 30; ++key) atlas.add(key, Bitmap(400, 200));
    EXPECT_EQ(atlas.sharedPages(), 2);
    ASSERT_TRUE(atlas.makeNextPageAhead());
    constexpr int aMinute = 3600;
    for (int frame = 0; frame < aMinute; ++frame) {
        atlas.beginFrame();
        for (uint64_t drawn = 0; drawn < key; ++drawn) atlas.find(drawn);
    }
    ASSERT_TRUE(atlas.hasPageAhead()) << "still there for the next dialog";
    atlas.add(key++, Bitmap(400, 400));
    EXPECT_EQ(atlas.sharedPages(), 3);
    EXPECT_FALSE(atlas.hasPageAhead()) << "the third page is the one made ahead";
    for (int i = 0; i < 9; ++i) atlas.add(key++, Bitmap(400, 400));
    for (int i = 0; i < 5; ++i) atlas.add(key++, Bitmap(400, 200));
    EXPECT_TRUE(atlas.makeNextPageAhead());
    atlas.clear();
    EXPECT_FALSE(atlas.hasPageAhead());
}

// A page whose pictures are all left undrawn, as when the dialog that showed them has closed, is given back with
// them, while a page still drawn from stays whatever else it holds.
TEST_F(AtlasPagesTest, APageWhosePicturesAreNoLongerDrawnIsGivenBack) {
    // Ten fill a page of 2048 by 1024, so the eleventh starts a second.
    constexpr uint64_t pictures = 11, onSecondPage = pictures - 1;
    for (uint64_t key = 0; key < pictures; ++key) atlas.add(key, Bitmap(400, 400));
    ASSERT_EQ(atlas.sharedPages(), 2);
    const auto drawFor = [&](int frames, const std::vector<uint64_t>& drawn) {
        for (int frame = 0; frame < frames; ++frame) {
            atlas.beginFrame();
            for (const uint64_t key : drawn) ASSERT_TRUE(atlas.find(key)) << key << " in frame " << frame;
        }
    };
    constexpr int aMinute = 3600;
    drawFor(aMinute, {0, onSecondPage});
    EXPECT_EQ(atlas.sharedPages(), 2);

    drawFor(aMinute, {0});
    EXPECT_EQ(atlas.sharedPages(), 1);
    EXPECT_FALSE(atlas.find(onSecondPage));
    EXPECT_TRUE(atlas.find(1));
    // What comes next takes the room that is left, then a new page.
    atlas.add(pictures, Bitmap(400, 400));
    EXPECT_EQ(atlas.sharedPages(), 2);
}

// The first page, made ahead as the game loads, holds what two pages made between frames hold: a screen's pictures and
// those of the dialogs held ready over it draw from one page.
TEST_F(AtlasPagesTest, TheFirstPageMadeAheadIsTwiceAsHigh) {
    atlas.makeFirstPage();
    // Twenty-five fill it, in five rows, where ten fill a page made between frames.
    uint64_t key = 0;
    for (; key < 25; ++key) atlas.add(key, Bitmap(400, 400));
    EXPECT_EQ(atlas.sharedPages(), 1);
    const Atlas::Region& last = *atlas.find(key - 1);
    EXPECT_GT(last.uv.max.y, 0.5f) << "in its lower half";
    EXPECT_NEAR(last.uv.height() * 2048, 400, 0.01f) << "drawn at its own height";
    atlas.add(key++, Bitmap(400, 400));
    EXPECT_EQ(atlas.sharedPages(), 2);
    EXPECT_NEAR(atlas.find(key - 1)->uv.height() * 1024, 400, 0.01f) << "the next page as high as ever";
}

// Pages beyond a screen's are packed anew now and then, as every picture still shown is then sent and drawn again:
// only while the window rests, unless there are more pages than the most.
TEST_F(AtlasPagesTest, PagesArePackedAnewOnlyWhileTheWindowRests) {
    // Ten fill a page of 2048 by 1024.
    const auto fillPages = [&](uint64_t count) {
        atlas.clear();
        for (uint64_t key = 0; key < count * 10; ++key) atlas.add(key, Bitmap(400, 400));
    };
    const auto drawFor = [&](int frames, bool windowRests, uint64_t count) {
        for (int frame = 0; frame < frames; ++frame) {
            atlas.beginFrame(windowRests);
            for (uint64_t key = 0; key < count * 10; ++key) {
                if (!atlas.find(key)) return frame;
            }
        }
        return frames;
    };
    constexpr int aMinute = 3600;
    fillPages(3);
    ASSERT_EQ(atlas.sharedPages(), 3);
    EXPECT_EQ(drawFor(aMinute, false, 3), aMinute) << "a window answering the player keeps its pages";
    EXPECT_EQ(atlas.sharedPages(), 3);
    EXPECT_LT(drawFor(aMinute, true, 3), aMinute) << "at rest they are packed anew";
    EXPECT_EQ(atlas.sharedPages(), 1) << "onto a first page made anew";

    fillPages(5);
    EXPECT_LT(drawFor(aMinute, false, 5), aMinute) << "more than the most go whatever the window does";
}

// A large picture added in bands reaches the card one band at a time, each into its own rows, and whole before the
// first frame that draws it; one kept meanwhile outlasts the sweep of pictures that nobody draws.
TEST(AtlasTest, APictureAddedInBandsGoesToTheCardABandAtATimeAndWholeWhenDrawn) {
    constexpr int width = 512, height = 1000;
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    const std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    ASSERT_TRUE(renderer);
    Atlas atlas(renderer.get(), false);
    // Each row in a shade of its own.
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = picture.pixel(x, y);
            pixel[0] = static_cast<uint8_t>(y), pixel[1] = static_cast<uint8_t>(y >> 8), pixel[2] = 7, pixel[3] = 255;
        }
    }
    constexpr uint64_t key = 1;
    constexpr int64_t rowBytes = int64_t{4} * width;
    const int64_t band = Atlas::bandBytes / rowBytes * rowBytes;
    atlas.addInBands(key, picture, std::nullopt);
    EXPECT_EQ(atlas.takeBytesSent(), 0);
    ASSERT_TRUE(atlas.sendBand());
    EXPECT_EQ(atlas.takeBytesSent(), band);
    // Kept for longer than the sweep lets a picture go undrawn.
    for (int frame = 0; frame < 600; ++frame) {
        atlas.beginFrame();
        ASSERT_TRUE(atlas.keep(key)) << frame;
    }
    atlas.upload();
    EXPECT_EQ(atlas.takeBytesSent(), 0) << "keeping it does not hasten it";
    ASSERT_TRUE(atlas.sendBand());
    EXPECT_EQ(atlas.takeBytesSent(), band);
    const Atlas::Region* region = atlas.find(key);
    ASSERT_TRUE(region && region->page);
    atlas.upload();
    EXPECT_EQ(atlas.takeBytesSent(), rowBytes * height - 2 * band);
    EXPECT_FALSE(atlas.sendBand());

    ASSERT_EQ(SDL_RenderCopy(renderer.get(), region->page, nullptr, nullptr), 0);
    SDL_RenderFlush(renderer.get());
    for (const int y :
         {0, static_cast<int>(band / rowBytes) - 1, static_cast<int>(band / rowBytes), height / 2, height - 1}) {
        const auto* drawn = static_cast<const uint8_t*>(surface->pixels) + int64_t{y} * surface->pitch + 4 * 300;
        EXPECT_EQ(drawn[0], static_cast<uint8_t>(y)) << "row " << y;
        EXPECT_EQ(drawn[1], static_cast<uint8_t>(y >> 8)) << "row " << y;
    }
}

// The layout stays while every region found is where it was, so that what drew from them can be drawn again without
// looking them up, and kept as finding them keeps them; it changes once one may have gone or moved.
TEST_F(AtlasPagesTest, TheLayoutChangesOnlyWhenARegionFoundMayHaveGone) {
    atlas.beginFrame();
    // Too large to share a page, so that each goes by itself once it is not drawn for a while.
    constexpr uint64_t kept = 1, left = 2, small = 3;
    const Atlas::Region& keptRegion = atlas.add(kept, Bitmap(500, 500));
    atlas.add(left, Bitmap(500, 500));
    const uint64_t first = atlas.layout();
    atlas.add(small, Bitmap(40, 40));
    atlas.find(left);
    EXPECT_EQ(atlas.layout(), first) << "what is added or found moves nothing";
    EXPECT_NE(atlas.layout(), Atlas(renderer.get(), false).layout()) << "two atlases";

    // Drawn from without a look-up, one stays as long as the one found each frame; the one left goes, and that
    // changes it.
    constexpr int frames = 300;
    int changes = 0;
    for (uint64_t last = first, frame = 0; frame < frames; ++frame) {
        atlas.beginFrame();
        atlas.drewFrom(keptRegion);
        atlas.find(small);
        if (atlas.layout() != last) ++changes, last = atlas.layout();
    }
    EXPECT_FALSE(atlas.find(left));
    EXPECT_EQ(atlas.find(kept), &keptRegion);
    EXPECT_EQ(changes, 1) << "it changed once, when the one left went";

    const std::vector<std::pair<std::string, std::function<void()>>> moves = {
        {"a picture replaced", [&] { atlas.add(small, Bitmap(40, 40)); }},
        {"a picture replaced by one added in bands", [&] { atlas.addInBands(small, Bitmap(600, 600), std::nullopt); }},
        {"the atlas cleared", [&] { atlas.clear(); }},
    };
    for (const auto& [name, move] : moves) {
        const uint64_t before = atlas.layout();
        move();
        EXPECT_NE(atlas.layout(), before) << name;
    }
}

}  // namespace

namespace {

// A picture 400 pixels wide, opaque where `isInside` holds of a point's distance from the middle and its angle there.
Bitmap pictureOf(const std::function<bool(double, double)>& isInside) {
    Bitmap bitmap(400, 400);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const double across = x + 0.5 - 200, down = y + 0.5 - 200;
            if (isInside(std::hypot(across, down), std::atan2(down, across))) bitmap.pixel(x, y)[3] = 255;
        }
    }
    return bitmap;
}

double visibleShare(const Atlas::Coverage& coverage) {
    return static_cast<double>(std::ranges::count(coverage.visible, 1)) / static_cast<double>(coverage.visible.size());
}

}  // namespace

// A large picture is drawn only in the cells where something shows. The spokes of rays, thin with clear parts between
// them, are followed by cells fine enough to leave out most of what lies between; a disc, such as a glow, keeps cells
// as coarse as before, in few pieces, as finer ones would leave out little more.
TEST(AtlasTest, ThinSpokesAreDrawnInFineCellsAndABroadShapeInCoarseOnes) {
    constexpr double pi = 3.14159265358979;
    const auto spokes = [&](double distance, double angle) {
        const double spoke = 2 * pi / 12;
        return distance < 195 && std::abs(std::remainder(angle, spoke)) < spoke / 4;
    };
    const TexturePtr rays = Texture::fromBitmap(pictureOf(spokes));
    const Painter::Prepared spoked = painting::prepare(*rays, 0, Gray::None);
    ASSERT_TRUE(spoked.coverage);
    // The spokes themselves are some two fifths of the picture.
    EXPECT_LT(visibleShare(*spoked.coverage), 0.6);
    const TexturePtr glow = Texture::fromBitmap(pictureOf([](double distance, double) { return distance < 195; }));
    const Painter::Prepared disc = painting::prepare(*glow, 0, Gray::None);
    ASSERT_TRUE(disc.coverage);
    EXPECT_LE(disc.coverage->across, 16);
    EXPECT_LT(visibleShare(*disc.coverage), 0.9);
}

namespace {

// A picture prepared with its rim on a picture thread goes on the atlas as one given the rim there: as large, with its
// clear cells, and as many bytes sent; one too large to share a page has its rim taken off again for a page of its own.
TEST_F(AtlasPagesTest, APicturePreparedWithItsRimLandsAsOneGivenItThere) {
    const TexturePtr glow = Texture::fromBitmap(pictureOf([](double distance, double) { return distance < 150; }));
    Bitmap large(700, 600);
    large.pixel(0, 0)[3] = 255;
    const TexturePtr backdrop = Texture::fromBitmap(std::move(large));
    for (const TexturePtr& picture : {glow, backdrop}) {
        Painter::Prepared plain = painting::prepare(*picture, 0, Gray::None);
        Painter::Prepared rimmed = painting::prepare(*picture, 0, Gray::None, true);
        ASSERT_TRUE(rimmed.rimmed);
        ASSERT_EQ(rimmed.bitmap.width, plain.bitmap.width + 2);
        const Atlas::Region& given = atlas.add(1, std::move(plain.bitmap), Vec2(0), std::move(plain.coverage));
        atlas.upload();
        const int64_t sentGiven = atlas.takeBytesSent();
        const Atlas::Region& brought =
            atlas.addWithRim(2, std::move(rimmed.bitmap), Vec2(0), std::move(rimmed.coverage));
        atlas.upload();
        EXPECT_EQ(atlas.takeBytesSent(), sentGiven) << picture->width();
        EXPECT_EQ(brought.size, given.size) << picture->width();
        EXPECT_EQ(brought.uv.size(), given.uv.size()) << picture->width();
        ASSERT_EQ(brought.coverage != nullptr, given.coverage != nullptr) << picture->width();
        if (given.coverage) {
            EXPECT_EQ(brought.coverage->visible, given.coverage->visible);
        }
        atlas.clear();
    }
}

// The largest wholly opaque upright rectangle of each picture, found by trying every one: opaque blocks overlapping
// in steps, scattered holes, a band with scalloped feet, and a glow with no pixel wholly opaque.
TEST(AtlasTest, APicturesSolidPartIsItsLargestOpaqueRectangle) {
    constexpr int width = 48, height = 40;
    const auto largestByTrying = [](const Bitmap& picture) {
        int64_t largest = 0;
        for (int top = 0; top < picture.height; ++top) {
            std::vector<bool> allOpaque(static_cast<size_t>(picture.width), true);
            for (int bottom = top; bottom < picture.height; ++bottom) {
                int run = 0;
                for (int x = 0; x < picture.width; ++x) {
                    allOpaque[static_cast<size_t>(x)] =
                        allOpaque[static_cast<size_t>(x)] && picture.pixel(x, bottom)[3] == 255;
                    run = allOpaque[static_cast<size_t>(x)] ? run + 1 : 0;
                    largest = std::max(largest, int64_t{run} * (bottom - top + 1));
                }
            }
        }
        return largest;
    };
    const std::vector<std::function<uint8_t(int, int)>> alphas = {
        [](int x, int y) { return (x >= 4 && x < 40 && y >= 2 && y < 30) || (x >= 10 && x < 46 && y >= 8) ? 255 : 90; },
        [](int x, int y) { return (x == 10 && y == 10) || (x == 36 && y == 30) || (x == 30 && y > 20) ? 0 : 255; },
        [](int x, int y) { return y < 24 + (x % 12 < 6 ? x % 6 : 6 - x % 6) ? 255 : 0; },
        [](int x, int y) { return static_cast<uint8_t>(std::max(0, 250 - 9 * (std::abs(x - 24) + std::abs(y - 20)))); },
    };
    for (size_t shape = 0; shape < alphas.size(); ++shape) {
        Bitmap picture(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) picture.pixel(x, y)[3] = alphas[shape](x, y);
        }
        const int64_t largest = largestByTrying(picture);
        const Painter::Prepared prepared = painting::prepare(*Texture::fromBitmap(Bitmap(picture)), 0, Gray::None);
        if (largest == 0) {
            EXPECT_FALSE(prepared.coverage && prepared.coverage->solid) << shape;
            continue;
        }
        ASSERT_TRUE(prepared.coverage && prepared.coverage->solid) << shape;
        // Less a pixel all round.
        const Rect solid = *prepared.coverage->solid;
        const int left = static_cast<int>(std::lround(solid.min.x * width)) - 1;
        const int right = static_cast<int>(std::lround(solid.max.x * width)) + 1;
        const int top = static_cast<int>(std::lround(solid.min.y * height)) - 1;
        const int bottom = static_cast<int>(std::lround(solid.max.y * height)) + 1;
        EXPECT_EQ(int64_t{right - left} * (bottom - top), largest) << shape;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x)
                ASSERT_EQ(picture.pixel(x, y)[3], 255) << shape << " at " << x << "," << y;
        }
    }
}

}  // namespace
