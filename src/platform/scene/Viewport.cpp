/*
 * Turns a window size into the area shown and the canvas scale. fitTo stores both, passes the
 * canvas size to the top scene and signals last, so that listeners already read the new values.
 */
#include "platform/scene/Viewport.h"

#include "platform/core/PerRun.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float widestShape = 3.f / 4;
constexpr float tallestShape = 9.f / 22;

// The window outlasts a run of the game, and so does its size.
Vec2 pixels = Viewport::referenceSize;
bool matchWidth = true;
PerRun<Signal<>> resized;

}  // namespace

Vec2 Viewport::size() {
    return pixels;
}
Rect Viewport::safeArea() {
    return {Vec2(0), pixels};
}
Vec2 Viewport::canvasSize() {
    return pixels / pixelsPerUnit();
}
float Viewport::pixelsPerUnit() {
    return matchWidth ? pixels.x / referenceSize.x : pixels.y / referenceSize.y;
}
bool Viewport::matchesWidth() {
    return matchWidth;
}
Signal<>& Viewport::onResized() {
    return *resized;
}

void Viewport::setMatchWidth(bool match) {
    matchWidth = match;
    Scene::top().setSize(canvasSize());
}

void Viewport::fitTo(Vec2 windowPixels) {
    const Vec2 window(std::max(windowPixels.x, 16.f), std::max(windowPixels.y, 16.f));
    const Vec2 fitted(std::min(window.x, std::round(window.y * widestShape)),
                      std::min(window.y, std::round(window.x / tallestShape)));
    const bool changed = std::exchange(pixels, fitted) != fitted;
    // Compares the two shapes without dividing. A 1920 x 1080 window is fitted to 810 x 1080,
    // wider in shape than the reference, so the height is matched: 0.84375 pixels per unit and a
    // canvas of 960 x 1280.
    setMatchWidth(pixels.x * referenceSize.y <= pixels.y * referenceSize.x);
    if (changed) onResized()();
}
