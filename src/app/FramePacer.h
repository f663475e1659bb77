#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "app/RestCadence.h"

class Window;

// How often frames come: 60 a second, at rest as `RestCadence` has them, and while the game loads, as often as a few
// milliseconds allow.
enum class Pace { Loading, Full, AtRest };

// Keeps the loop at its pace, whether or not drawing waits for the display.
class FramePacer {
public:
    // Sleeps for at most that many seconds, or until the player touches the game or presses a key (with `anything`,
    // until anything happens); whether it did.
    using InputWait = std::function<bool(float seconds, bool anything)>;

    // The window's own events end the sleep, unless another wait is given.
    explicit FramePacer(InputWait awaitInput = {});

    // Sleeps until the next frame is due, and gives the seconds since the last one. At rest anything that happens
    // ends the sleep at once, and each frame that showed nothing new puts the next one off further, up to a few a
    // second: a still screen costs next to nothing. At full pace a press, a release or a key ends it too, so that a
    // tap is answered by a frame that begins as it is let go; what else comes, such as the pointer's moves, waits for
    // the slot.
    float awaitFrame(Pace pace, Window& window);

    // Whether the frame now due comes between two at rest for what strides across the screen, and draws only that.
    bool isBetweenRests() const { return betweenRests; }

    // While the game loads, whether the loading screen is due to be drawn again: 30 times a second.
    bool loadingScreenDue();

private:
    using Steady = std::chrono::steady_clock;
    static constexpr auto Frame = std::chrono::nanoseconds(std::chrono::seconds(1)) / 60;
    static constexpr auto LoadingFrame = std::chrono::milliseconds(4);
    // A stall does not make everything on screen jump to its end.
    static constexpr float longestStep = 1.0f / 3;

    InputWait awaitInput;
    Steady::time_point last = Steady::now();
    Steady::time_point due = last;
    Steady::time_point lastLoadingScreen;
    int64_t lastShown = -1;
    RestCadence cadence;
    Pace lastPace = Pace::Loading;
    bool betweenRests = false;
};
