#pragma once

// What the rewards', energy's, store's and adverts' rules did, raised on the bus as `EEventName::OnEconomyNews` where
// it happens. The rules only announce it; the dialogs that show it listen (`EconomyNewsShow`).
struct EconomyNews {
    enum class Kind {
        AdNotReady,  // a rewarded advert was asked for and none was ready: the player is told
    };

    Kind kind;

    // Raises it on the bus.
    static void raise(const EconomyNews& news);
};
