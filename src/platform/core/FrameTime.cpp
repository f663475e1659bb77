/*
 * Keeps the scaled and unscaled clocks of the frames, which `advance` moves together and the other
 * methods read between frames.
 */
#include "platform/core/FrameTime.h"

#include <algorithm>

#include "platform/core/PerRun.h"

namespace {

struct State {
    int frame = 0;
    float delta = 0;
    float unscaledDelta = 0;
    double now = 0;
    double unscaledNow = 0;
    float scale = 1;
};
PerRun<State> state;

}  // namespace

int FrameTime::frame() {
    return state->frame;
}
float FrameTime::delta() {
    return state->delta;
}
float FrameTime::unscaledDelta() {
    return state->unscaledDelta;
}
double FrameTime::now() {
    return state->now;
}
double FrameTime::unscaledNow() {
    return state->unscaledNow;
}
float FrameTime::scale() {
    return state->scale;
}
void FrameTime::setScale(float scale) {
    // A negative scale becomes 0, so scaling cannot turn time back. The current `delta` stays as
    // it is; the new scale counts from the next `advance`.
    state->scale = std::max(scale, 0.f);
}

void FrameTime::advance(float seconds) {
    ++state->frame;
    state->unscaledDelta = seconds;
    state->unscaledNow += seconds;
    state->delta = seconds * state->scale;
    state->now += state->delta;
}
