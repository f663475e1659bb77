#include "platform/render/TargetTexture.h"

#include <gtest/gtest.h>
#include <malloc.h>

namespace {

// The bytes that the program's allocator has given out, on its heaps and mapped on their own; the driver keeps its
// pictures there.
size_t bytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A renderer of the GL driver in a window of its own, with no display.
class TargetTextureTest : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window) << SDL_GetError();
        for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
            SDL_RendererInfo info{};
            if (SDL_GetRenderDriverInfo(index, &info) == 0 && std::string_view(info.name) == "opengl")
                renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!renderer) GTEST_SKIP() << "no GL renderer here: " << SDL_GetError();
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Makes a texture of that size, draws into it and gives it back, the drawing done.
    void drawIntoAndGiveBack(int width, int height) {
        TargetTexture texture = makeTargetTexture(renderer, width, height);
        ASSERT_TRUE(texture) << SDL_GetError();
        ASSERT_EQ(SDL_SetRenderTarget(renderer, texture.get()), 0) << SDL_GetError();
        SDL_SetRenderDrawColor(renderer, 200, 120, 40, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
        texture.reset();
        // Reading the screen waits until the driver has drawn everything, and let go of what it drew with.
        uint32_t pixel = 0;
        const SDL_Rect corner{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Textures of many sizes, each drawn into once and given back, as the pictures of dialogs of many sizes are: the
// driver keeps none of them, where each size it had drawn into held its last picture, a megabyte or more.
TEST_F(TargetTextureTest, TexturesOfManySizesDrawnIntoAndGivenBackAreNotKept) {
    constexpr int sizes = 16;
    constexpr int side = 512;
    // The driver's first drawing into a texture readies what it keeps for good.
    drawIntoAndGiveBack(side, side);
    const size_t before = bytesInUse();
    for (int size = 1; size <= sizes; ++size) {
        drawIntoAndGiveBack(side + 16 * size, side);
        drawIntoAndGiveBack(side, side + 16 * size);
    }
    const size_t picture = size_t{4} * side * side;
    EXPECT_LT(bytesInUse(), before + 2 * picture);
}

// The drawing that goes on after one is given back, into another texture or onto the screen, is not disturbed.
TEST_F(TargetTextureTest, DrawingGoesOnIntoTheTextureThatWasDrawnInto) {
    TargetTexture kept = makeTargetTexture(renderer, 32, 32);
    ASSERT_TRUE(kept);
    ASSERT_EQ(SDL_SetRenderTarget(renderer, kept.get()), 0);
    TargetTexture other = makeTargetTexture(renderer, 48, 48);
    other.reset();
    EXPECT_EQ(SDL_GetRenderTarget(renderer), kept.get());
    SDL_SetRenderDrawColor(renderer, 10, 200, 30, 255);
    SDL_RenderClear(renderer);
    uint32_t pixel = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0) << SDL_GetError();
    EXPECT_EQ(pixel, 0xff0ac81eu);
    SDL_SetRenderTarget(renderer, nullptr);
}

}  // namespace
