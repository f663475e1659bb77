#include "app/RestCadence.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A hand sliding to and fro at a steady speed, shown at the pace that the cadence asks for: gives the longest step
// between two pictures of it, once it has been moving a while, in pixels.
float longestShownStep(float pixelsAFrame, float legFrames, float phase) {
    const auto at = [&](float frame) {
        const float legs = (frame + phase) / legFrames;
        const float along = legs - 2 * std::floor(legs / 2);
        return pixelsAFrame * legFrames * (along <= 1 ? along : 2 - along);
    };
    RestCadence cadence;
    constexpr int settling = 60, frames = 1200;
    float shownAt = at(0), longest = 0;
    for (int frame = 0; frame < frames;) {
        const float now = at(static_cast<float>(frame));
        const float step = std::abs(now - shownAt);
        // A move of less than a pixel is left where it was drawn.
        const bool isShown = step >= 1;
        if (isShown) {
            if (frame > settling) longest = std::max(longest, step);
            shownAt = now;
        }
        frame += cadence.next(true, isShown, step);
    }
    return longest;
}

// At every turn, wherever it falls between two frames, the hand goes on in steps no longer than its stride.
TEST(RestCadenceTest, WhatStridesKeepsItsPaceAcrossATurn) {
    constexpr float speed = 3.7f, legFrames = 48;
    const float stride = speed * RestCadence::stridingFrames;
    for (const float phase : {0.f, 0.5f, 1.f, 1.5f, 2.f, 2.5f})
        EXPECT_LE(longestShownStep(speed, legFrames, phase), stride + 0.01f) << phase;
}

// What stops strides for one frame more, then breathes at its own pace, and a still screen is drawn ever more seldom.
TEST(RestCadenceTest, AStillScreenComesEverMoreSeldom) {
    RestCadence cadence;
    EXPECT_EQ(cadence.next(true, true, 10), RestCadence::stridingFrames);
    EXPECT_EQ(cadence.next(true, true, 0.5f), RestCadence::stridingFrames);
    EXPECT_EQ(cadence.next(true, true, 0.5f), RestCadence::firstRestFrames);
    int frames = 0;
    for (int still = 0; still < 5; ++still) frames = cadence.next(true, false, 0);
    EXPECT_EQ(frames, RestCadence::mostRestFrames);
    EXPECT_EQ(cadence.next(false, false, 0), RestCadence::firstRestFrames) << "a frame at full pace starts afresh";
}

}  // namespace
