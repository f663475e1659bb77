#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Signal.h"

// The part of the window that shows the game, and the canvas that is scaled to it.
class Viewport {
public:
    static constexpr Vec2 referenceSize{720, 1280};

    // In pixels. A window wider than 3:4 or taller than 9:22 gets bars, which do not count.
    static Vec2 size();
    // In pixels: the part of the screen that no notch or rounded corner hides. On a desktop that is all of it.
    static Rect safeArea();
    static Vec2 canvasSize();
    static float pixelsPerUnit();

    // Whether the canvas has the reference width, or else the reference height.
    static bool matchesWidth();
    static void setMatchWidth(bool match);

    // Takes a new window size and matches whichever side keeps the whole reference canvas in view.
    static void fitTo(Vec2 windowPixels);
    static Signal<>& onResized();
};
