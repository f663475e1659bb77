#pragma once

#include <span>
#include <vector>

#include "platform/render/Painter.h"

// What a new draw list changes on screen against the one drawn before it, as a few rectangles in pixels.
class Damage {
public:
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Box&) const = default;
    };

    // The rectangles that must be drawn again to turn the last list's picture into this one's: those of every
    // triangle that moved, changed colour or picture, where it was and where it is. A list of another shape changes
    // the whole screen. Empty when nothing changed.
    std::vector<Box> since(const Painter& now, Box screen);
    // The next list is compared with nothing: all of it is drawn.
    void forget() { known = false; }

    // At most this many rectangles; beyond it the two that cost least together are joined.
    static constexpr size_t mostBoxes = 4;

private:
    std::vector<Painter::Vertex> vertices;
    std::vector<int> indices;
    std::vector<Painter::Batch> batches;
    bool known = false;
};
