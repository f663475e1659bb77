#include "app/DesktopGame.h"

#include <malloc.h>

#include <array>
#include <chrono>
#include <fstream>
#include <thread>

#include "app/App.h"
#include "home/startup/LoginScene.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/render/Window.h"
#include "platform/storage/Secret.h"
#include "platform/vendors/LocalVendors.h"
#include "server/LocalServer.h"

namespace {

constexpr float minimisedNapSeconds = 1;

// Reads "x,y,width,height"; anything else is no place.
std::optional<Window::Placement> placementOf(std::string_view text) {
    const auto parts = strings::split(text, ',');
    if (parts.size() != 4) return std::nullopt;
    std::array<int, 4> numbers{};
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto number = strings::parseInt(strings::trim(parts[i]));
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    return Window::Placement{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// Keeps the loop at 60 frames a second, or 30 at rest, whether or not drawing waits for the display.
class FramePacer {
public:
    // Sleeps until the next frame is due, and gives the seconds since the last one.
    // At rest only every other frame is played.
    float awaitFrame(bool atRest) {
        std::this_thread::sleep_until(due);
        const auto now = Steady::now();
        // A late frame is not made up for.
        due = std::max(due + (atRest ? 2 * Frame : Frame), now);
        return std::min(std::chrono::duration<float>(now - std::exchange(last, now)).count(), longestStep);
    }

private:
    using Steady = std::chrono::steady_clock;
    static constexpr auto Frame = std::chrono::nanoseconds(std::chrono::seconds(1)) / 60;
    // A stall does not make everything on screen jump to its end.
    static constexpr float longestStep = 1.0f / 3;

    Steady::time_point last = Steady::now();
    Steady::time_point due = last;
};

}  // namespace

DesktopGame::DesktopGame(Options given)
    : options(std::move(given)), profile(options.profile), settings(Settings::load(profile.settingsFile())) {
    if (options.server) settings.set("game_server", *options.server);
    if (options.devPanel) settings.set("dev_panel", "on");
    if (settings.gameServer.empty()) {
        auto wanted = LocalServer::Options::packaged(profile.dataFolder() / "server");
        wanted.clientId = settings.clientId;
        localServer = std::make_unique<LocalServer>(wanted, clock);
    } else if (settings.signingSecret.empty() || settings.serviceToken.empty()) {
        throw std::runtime_error(fmt::format("To use {}, set its signing_secret and service_token in {}",
                                             settings.gameServer, profile.settingsFile().string()));
    }
    if (settings.signInToken.empty()) settings.signInToken = Secret::keptIn(profile.dataFolder() / "sign-in-token");
}

DesktopGame::~DesktopGame() = default;

void DesktopGame::run() {
    const auto keptPlace = options.width > 0 ? std::nullopt : placementOf(settings.window);
    Window window(
        {.title = settings.productName, .width = options.width, .height = options.height, .place = keptPlace});
    const auto audio = Audio::open();
    DesktopDevice device;
    device.uniqueId = profile.deviceId();

    LocalVendors vendors(profile.dataFolder() / "services");
    vendors.social.token = settings.signInToken;
    vendors.social.displayName = settings.signInName;
    vendors.attribution.conversionData = settings.conversionData;
    vendors.notifications.tappedId = options.notification;

    Host::Devices devices{.dataFolder = profile.dataFolder(),
                          .packedFolder = Profile::packedFolder(),
                          .clock = &clock,
                          .device = &device,
                          .audio = audio.get()};
    vendors.plugInto(devices);

    App app(devices, settings, localServer.get());
    app.openGame();
    playFrames(app, window);
    rememberPlace(window);
}

// The next start opens the window where this one was left.
void DesktopGame::rememberPlace(const Window& window) {
    const Window::Placement place = window.placement();
    if (place == placementOf(settings.window)) return;
    try {
        Settings::store(profile.settingsFile(), "window",
                        fmt::format("{},{},{},{}", place.x, place.y, place.width, place.height));
    } catch (const std::exception& fault) {
        Log::warning("Cannot keep the window's place: {}", fault.what());
    }
}

void DesktopGame::playFrames(App& app, Window& window) {
    FramePacer pacer;
    while (!Host::device().quitRequested) {
        const float seconds = pacer.awaitFrame(window.isAtRest());
        if (!handleEvents(app, window)) return;
        if (minimised) {
            // The time away reaches the game with its resume, not as a long frame.
            while (minimised) {
                if (!handleEvents(app, window)) return;
            }
            pacer = {};
        }
        app.frame(seconds);
        window.draw();
        if (options.framesFile) tellFramesShown(window);
        // The picture threads' heaps keep what they freed while the board was being drawn; at rest it goes back.
        const bool atRest = window.isAtRest();
        if (atRest && !std::exchange(wasAtRest, atRest)) malloc_trim(0);
        wasAtRest = atRest;
    }
}

// The count is rewritten once a second, and at once when the first frame of the board is shown: from then on the
// file says so on a line of its own.
void DesktopGame::tellFramesShown(const Window& window) {
    const auto now = std::chrono::steady_clock::now();
    const bool boardNowShown = !boardShown && hasEnteredGame();
    if (now < nextFramesTold && !boardNowShown) return;
    boardShown = boardShown || boardNowShown;
    nextFramesTold = now + std::chrono::seconds(1);
    // Replaced whole, so that it is never read half written.
    std::filesystem::path written = *options.framesFile;
    written += ".new";
    std::ofstream(written, std::ios::trunc) << window.framesShown() << '\n' << (boardShown ? "board\n" : "");
    std::error_code failed;
    std::filesystem::rename(written, *options.framesFile, failed);
}

// False once the window is closed.
bool DesktopGame::handleEvents(App& app, Window& window) {
    for (const Window::Event event : window.pollEvents(minimised ? minimisedNapSeconds : 0)) {
        switch (event) {
            case Window::Event::Close: return false;
            case Window::Event::Minimised: app.setPaused(minimised = true); break;
            case Window::Event::Restored: app.setPaused(minimised = false); break;
            case Window::Event::FocusGained: app.setFocused(true); break;
            case Window::Event::FocusLost: app.setFocused(false); break;
        }
    }
    return true;
}
