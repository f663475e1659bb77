#pragma once

#include <functional>

// What a player needs of a running game: frames that pass when it waits, each of a known length. The game may run
// here, on a clock of its own, or in a window of the real program, whose frames come at the display's pace.
class Stage {
public:
    virtual ~Stage() = default;

    // A game that asks to quit ends after that frame.
    virtual void frames(int count = 1) = 0;
    // The game time that a frame takes.
    virtual float frameSeconds() const = 0;

    // Runs the frames of that much time.
    void wait(double seconds);
    // Runs frames until the condition holds; false if it does not within the time.
    bool waitUntil(const std::function<bool()>& condition, double seconds = 10);

protected:
    int framesIn(double seconds) const;
};
