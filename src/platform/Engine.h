#pragma once

#include <functional>

// Runs the scene: one call for each frame, and one for each thing that happens to the app.
class Engine {
public:
    // Input, then `deliverResults` (finished requests and the like), starts, updates, tweens, routines, late updates,
    // end-of-frame routines, destroys and layout.
    static void frame(float seconds, const std::function<void()>& deliverResults = {});

    static void pause(bool paused);
    static void focus(bool focused);
    // Tells every component, then destroys the scene, oldest root first.
    static void quit();
    // True from the start of `quit`.
    static bool isQuitting();
};
