#pragma once

#include <string>
#include <vector>

#include "platform/core/Signal.h"

// What the game knows about the machine it runs on, and what it can ask of it.
class Device {
public:
    virtual ~Device() = default;

    // Random for each install, and kept. It is a guest's only credential.
    std::string uniqueId;
    std::string model;
    std::string operatingSystem;
    // The language's English name: "English", "ChineseSimplified", "French", ... or "Unknown".
    std::string systemLanguage;
    // Two capital letters, such as "US".
    std::string region;
    std::string productName;
    std::string appVersion;

    // Whether there is any network. Loopback counts, as the game's server may be local.
    bool reachable = true;
    // Whether that network is a mobile one. A desktop's never is.
    bool onCarrierData = false;

    virtual void setClipboard(const std::string& text) = 0;

    // Hands a web or mail address to the system; a bare "www." name is taken as https. Anything else is refused.
    bool openUrl(const std::string& url);
    // Hears of an address that the system had no program for, on the main thread; now or, when the opener only
    // finds out later, in a later frame. The player can then be shown the address itself.
    Signal<std::string> cannotOpen;

    // Asks for the game to end, in good order, after this frame.
    void quit() { quitRequested = true; }
    bool quitRequested = false;

private:
    virtual bool launch(const std::string& url) = 0;
};

// A device for headless runs, which only notes what it is asked to do.
class RecordingDevice final : public Device {
public:
    RecordingDevice();

    void setClipboard(const std::string& text) override { clipboard = text; }

    std::string clipboard;
    std::vector<std::string> openedUrls;
    // Plays a machine without a browser or mail program.
    bool canOpen = true;

private:
    bool launch(const std::string& url) override;
};
