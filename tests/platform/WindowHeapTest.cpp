#include <SDL.h>
#include <sys/resource.h>

#include <thread>

#include "platform/render/Window.h"
#include "platform/scene/Resources.h"
#include "support/OwnDisplay.h"
#include "support/PlayTest.h"
#include "support/Sanitizers.h"

namespace {

// The pages of memory that the system has given this thread as it first wrote to them.
long pagesGivenToThisThread() {
    rusage used{};
    getrusage(RUSAGE_THREAD, &used);
    return used.ru_minflt;
}

class WindowHeapTest : public PlayTest {};

// The first frame of a busy screen in a new window, on Mesa's rasteriser on X, finds the heap that the driver keeps
// its lists of what to fill on written to already: the kit's page was given some 1400 pages of memory in it, a few
// microseconds each, as the driver first wrote to them.
TEST_F(WindowHeapTest, TheFirstFrameOfABusyScreenFindsItsMemoryWrittenTo) {
    if (underSanitizers) GTEST_SKIP() << "the sanitizer keeps a heap of its own";
    // Built for another machine, the tests run in an emulator, whose own pages the system counts.
    if (std::getenv("KESTROVA_RUNNER")) GTEST_SKIP() << "the pages counted are the emulator's";
    if (!OwnDisplay::canStart()) GTEST_SKIP() << "no Xvfb to open a display of its own";
    constexpr int width = 720, height = 1280;
    OwnDisplay own(width, height);
    ASSERT_TRUE(own.isOpen());
    {
        std::optional<Window> opened;
        const Ref<Node> page = kitPageInAWindow(own, opened, width, height);
        Window& window = *opened;
        window.countFilledPixels(true);
        game.frames();
        const long pagesBefore = pagesGivenToThisThread();
        window.draw();
        window.finishDrawing();
        const long pagesGiven = pagesGivenToThisThread() - pagesBefore;
        ASSERT_GT(window.lastFilledPixels(), width * height);
        EXPECT_LT(pagesGiven, 400) << "pages";
    }
}

}  // namespace
