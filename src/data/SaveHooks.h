#pragma once

#include <functional>
#include <string>

#include "config/enums/MyItemType.h"

// What the save needs from the layers above it. App installs these at start-up.
struct SaveHooks {
    // Shows that the game waits for the server, for at most that long, and takes that away again.
    std::function<void(float seconds)> openWaiting = [](float) {};
    std::function<void()> closeWaiting = [] {};
    // Tells the player that the network is missing.
    std::function<void()> showNoNet = [] {};
    // Hear of a count that changed with a tag, and of a level reached.
    std::function<void(MyItemType kind, int count, int delta, const std::string& tag)> itemChanged =
        [](MyItemType, int, int, const std::string&) {};
    std::function<void(int level)> levelReached = [](int) {};

    static SaveHooks& installed();
};
