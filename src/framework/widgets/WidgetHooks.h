#pragma once

#include <functional>

// What the game's own buttons and toggles need from the layers above them. App installs these at start-up.
struct WidgetHooks {
    // The sound of a tap.
    std::function<void()> playTap = [] {};
    // Whether the player is logged in and online. Says which is missing when one is.
    std::function<bool()> checkLoginAndNet = [] { return true; };

    static WidgetHooks& installed();
};
