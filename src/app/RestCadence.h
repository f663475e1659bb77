#pragma once

// How many frames of the full pace of 60 a second pass between two frames at rest. What moves then mostly breathes,
// slowly and a pixel at a time, which looks as smooth at a sixth of the pace; what strides across the screen, such as
// the guide's hand showing a new player a drag, comes at a third of it; and each frame that shows nothing new puts
// the next one off further, up to a few a second, so that a still screen costs next to nothing.
class RestCadence {
public:
    // At rest, in frames of the full pace.
    static constexpr int firstRestFrames = 6;
    static constexpr int stridingFrames = 3;
    static constexpr int mostRestFrames = 16;
    // In pixels a frame at rest: what goes further strides.
    static constexpr float breathingStep = 3;

    // Takes in the frame just shown: whether it was at rest, whether it showed anything new, and how far, in pixels,
    // the graphic that moved furthest since it was last drawn went. Gives the frames until the next one.
    int next(bool atRest, bool showedNew, float longestStep);
    int frames() const { return restFrames; }

private:
    int restFrames = firstRestFrames;
    bool strodeLast = false;
};
