#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include "platform/render/GlyphCache.h"
#include "platform/render/Window.h"
#include "support/PlayTest.h"

namespace {

class FramePacerTest : public PlayTest {};

// While the game loads, the glyphs that the picture threads draw ahead as it starts, such as those of a text readied
// to be shown, are kept between its frames, so that the first frame drawn does not file them all.
TEST_F(FramePacerTest, KeepsTheGlyphsDrawnAheadWhileTheGameLoads) {
    Window& window = player.window();
    game.startBare();
    GlyphCache* const glyphs = GlyphCache::drawing();
    ASSERT_TRUE(glyphs);
    glyphs->drawAhead(U"Loading the café", TextStyle{}, 2);
    FramePacer pacer;
    for (int frames = 0; frames < 2000 && (glyphs->bytesKept() == 0 || glyphs->jobsAhead() > 0); ++frames)
        pacer.awaitFrame(Pace::Loading, window);
    EXPECT_GT(glyphs->bytesKept(), 0u);
    EXPECT_EQ(glyphs->jobsAhead(), 0u);
}

}  // namespace
