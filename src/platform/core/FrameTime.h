#pragma once

// The time of frames. It follows the time scale and stands still between frames; real time is the device clock's.
class FrameTime {
public:
    static int frame();
    // The scaled length of the last frame, in seconds.
    static float delta();
    static float unscaledDelta();
    // Scaled seconds since the game started.
    static double now();
    static double unscaledNow();

    static float scale();
    // 0 stops game time.
    static void setScale(float scale);

    // Begins the next frame.
    static void advance(float seconds);
};
