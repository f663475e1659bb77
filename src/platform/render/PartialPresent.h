#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/render/Damage.h"

// Shows only what changed of the frame. Mesa's software rasteriser on X shows a frame by copying all of it from the
// back buffer into the window, which on a phone-sized window costs more than drawing what changed of a board at rest.
// Where it can copy a part instead, the back buffer is never swapped, so that it keeps the frame from one showing to
// the next, and each showing copies only the rectangles that changed.
class PartialPresent {
public:
    // None where the driver cannot copy a part of the back buffer, or where a graphics card draws, which shows a whole
    // frame as cheaply and in step with the display. Asked on the thread that the renderer's context is current on.
    static std::optional<PartialPresent> of(SDL_Renderer* renderer);

    // Puts the boxes of the screen, in pixels from its top left, into the window, once everything drawn before them is
    // done. False when the window cannot be reached, and nothing was shown.
    bool show(SDL_Renderer* renderer, const std::vector<Damage::Box>& boxes, Damage::Box screen) const;

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();

    CopySubBuffer copy = nullptr;
    CurrentDisplay currentDisplay = nullptr;
    CurrentDrawable currentDrawable = nullptr;
};
