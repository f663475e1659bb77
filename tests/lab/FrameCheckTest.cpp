#include "lab/play/FrameCheck.h"

#include <gtest/gtest.h>

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// Two pictures of one colour, but for the pixels `unlike`, far off in the kept one.
std::optional<FrameCheck::Mismatch> compareUnlikeAt(const Pixels& unlike,
                                                    const std::function<bool(int x, int y)>& isResampled = {}) {
    Bitmap whole(40, 20);
    for (size_t at = 0; at < whole.bytes.size(); at += 4) {
        whole.bytes[at] = 200, whole.bytes[at + 1] = 180, whole.bytes[at + 2] = 150, whole.bytes[at + 3] = 255;
    }
    Bitmap kept = whole;
    for (const auto& [x, y] : unlike) kept.pixel(x, y)[2] = 100;
    return FrameCheck::compare(kept, whole, isResampled);
}

// Beside a row that the software renderer sampled anew, a pixel or two alone that it did not are its sampling too,
// such as one resampled before that came out as it was under a faint layer that changed over it; a line of them is a
// part left undrawn. With no sampling about them, two pixels apart are still the pinholes that meeting triangles leave,
// and three are a fault.
TEST(FrameCheckTest, APixelAloneBesideTheRenderersSamplingIsThatSampling) {
    const auto sampledRow = [](int x, int y) { return y == 10 && x >= 5 && x < 35; };
    const Pixels row = {{5, 10}, {12, 10}, {20, 10}, {27, 10}, {34, 10}};
    struct Case {
        const char* what;
        Pixels others;
        bool isSeam;
    };
    for (const Case& wanted : {Case{"one pixel beside the row", {{3, 10}}, false},
                               Case{"one at each end of the row", {{3, 10}, {37, 10}}, false},
                               Case{"two side by side", {{2, 10}, {3, 10}}, true},
                               Case{"a line of three", {{1, 10}, {2, 10}, {3, 10}}, true}}) {
        Pixels unlike = row;
        unlike.insert(unlike.end(), wanted.others.begin(), wanted.others.end());
        const std::optional<FrameCheck::Mismatch> found = compareUnlikeAt(unlike, sampledRow);
        ASSERT_TRUE(found) << wanted.what;
        EXPECT_EQ(found->isSeam(), wanted.isSeam) << wanted.what;
    }
    EXPECT_FALSE(compareUnlikeAt({{3, 10}, {30, 4}}));
    const std::optional<FrameCheck::Mismatch> three = compareUnlikeAt({{3, 10}, {30, 4}, {17, 15}});
    ASSERT_TRUE(three);
    EXPECT_TRUE(three->isSeam());
}

}  // namespace
