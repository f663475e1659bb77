#include "platform/render/Atlas.h"

#include <gtest/gtest.h>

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

}  // namespace
