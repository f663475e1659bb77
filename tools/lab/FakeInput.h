#pragma once

#include <chrono>
#include <string>

// The pointer and keys of a display, moved and pressed from outside as a player's would be: the events reach the
// program that owns the window through the display's server, as real ones do.
class FakeInput {
public:
    // Throws unless the display can be opened and fakes input.
    explicit FakeInput(const std::string& display);
    ~FakeInput();
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    // Where the top left corner of the window that the program with this id shows stands on the screen; false until
    // it has one.
    bool findWindowOf(int processId, int& x, int& y);
    // Each is sent at once, and gives the moment that it was sent.
    std::chrono::steady_clock::time_point move(int x, int y);
    std::chrono::steady_clock::time_point press();
    std::chrono::steady_clock::time_point release();
    // Escape, pressed and released.
    std::chrono::steady_clock::time_point escape();

private:
    void* display = nullptr;
};
