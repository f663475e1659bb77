#pragma once

#include <SDL.h>

#include <memory>

// Copies what the screen shows into a picture that can be drawn into, on the graphics card, without reading it back
// into memory and writing it out again: a read back waits for the driver and moves the whole screen twice through the
// processor. Works on SDL's OpenGL renderers where the driver can copy between frame buffers.
class ScreenCopy {
public:
    ScreenCopy();
    ~ScreenCopy();

    // Copies the screen's top left `width` by `height` pixels into the target, which is as large, row for row as
    // drawn. False where the renderer cannot, and then the target is as it was.
    bool copy(SDL_Renderer* renderer, SDL_Texture* target, int width, int height);
    // The next copy asks the renderer again, as after a new one.
    void forget();
    // Copies a few pixels once, so that the driver has made ready what it copies with before the first copy that
    // counts: Mesa's software rasteriser compiles it the first time, which takes longer than a frame. For the thread
    // that starts the renderer.
    static void prepare(SDL_Renderer* renderer);

private:
    struct Calls;
    // The driver's calls, once the renderer has been asked; null where it has none.
    std::unique_ptr<Calls> calls;
    bool asked = false;
};
