#include <SDL.h>

#include <thread>

#include "platform/render/Window.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Box.h"
#include "support/OwnDisplay.h"
#include "support/PlayTest.h"

namespace {

// In a window of the game's shape, and in a wider one with bars beside the game.
class PartialPresentTest : public PlayTest, public testing::WithParamInterface<std::pair<int, int>> {};

INSTANTIATE_TEST_SUITE_P(Shapes, PartialPresentTest, testing::Values(std::pair{360, 640}, std::pair{520, 640}),
                         [](const auto& info) { return info.param.first == 360 ? "Tall" : "Wide"; });

// With Mesa's rasteriser on X, each frame puts only what changed into the window: after frames in which things move,
// a shade comes over them and goes, the window shows all that was drawn.
TEST_P(PartialPresentTest, AWindowShownOnlyWhereItChangedShowsAllThatWasDrawn) {
    const auto [width, height] = GetParam();
    if (!OwnDisplay::canStart()) GTEST_SKIP() << "no Xvfb to open a display of its own";
    OwnDisplay own(width, height);
    ASSERT_TRUE(own.isOpen());
    std::optional<Window> opened;
    const Ref<Node> page = kitPageInAWindow(own, opened, width, height);
    Window& window = *opened;
    if (!window.keepsWholePictures()) GTEST_SKIP() << "SDL's software renderer, asked for, shows each frame whole";
    ASSERT_TRUE(window.showsOnlyWhatChanged());
    const Ref<Node> moving = Node::create("Moving", page);
    moving->add<Box>()->setColor({0.9f, 0.3f, 0.2f, 1});
    moving->setSize({120, 80});
    const Ref<Node> shade = Node::create("Shade", page);
    shade->add<Box>()->setColor({0, 0, 0, 0.4f});
    shade->setAnchors(Vec2(0), Vec2(1));
    shade->setSizeDelta(Vec2(0));
    shade->setActive(false);
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            moving->setAnchoredPosition(moving->anchoredPosition() + Vec2(13, -7));
            game.frames();
            window.pollEvents();
            window.draw();
        }
    };
    frames(20);
    shade->setActive(true);
    frames(5);
    shade->setActive(false);
    frames(5);
    // Reading the screen back waits for what was drawn on it, and what is sent to the display goes with the events.
    window.finishDrawing();
    window.pollEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::vector<uint8_t> shown = own.shown();
    const Bitmap whole = window.lastPicture();
    // The kept picture holds the game, and the bars beside it carry on its edges.
    const int gameWidth = static_cast<int>(std::round(Viewport::size().x)), left = (width - gameWidth) / 2;
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = left; x < left + gameWidth; ++x) {
            const size_t at = (static_cast<size_t>(y) * width + x) * 4;
            differing += !std::equal(&shown[at], &shown[at + 4], &whole.bytes[at]);
        }
    }
    EXPECT_EQ(differing, 0) << "of " << gameWidth * height << " pixels";
}

}  // namespace
