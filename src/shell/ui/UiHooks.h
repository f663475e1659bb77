#pragma once

#include <functional>

// What the layers and pops need from the features above them. App installs these at start-up.
struct UiHooks {
    // Whether an advert covers the screen, which then takes no back key.
    std::function<bool()> adOnScreen = [] { return false; };
    // Readies the interstitial adverts, as a pop shows.
    std::function<void()> readyAds = [] {};
    // Hides the banner while a pop shows, and shows it again on the board once none does.
    std::function<void()> hideBanner = [] {};
    std::function<void()> showBanner = [] {};
    // Leaves the board for home, on the back key.
    std::function<void()> leaveBoard = [] {};
    // Opens the home layer, or first the layer that reloads the tables when the player's groups have changed.
    std::function<void()> openHome = [] {};

    static UiHooks& installed();
};
