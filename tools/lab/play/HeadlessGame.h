#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/settings/Settings.h"
#include "lab/play/Stage.h"
#include "platform/audio/Audio.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/storage/Files.h"
#include "platform/vendors/LocalVendors.h"

class App;
class LocalServer;
class Profile;

// The real game with no window, on a clock that moves only when told to, with devices that record and a server of
// its own. Game time stands still while that server works on a request, so a run with the same seed repeats.
// Profile, clock, devices and server all last across restarts.
class HeadlessGame final : public Stage {
public:
    static constexpr float FrameSeconds = 1.0f / 60;

    // Read at each start, so they can be changed until then.
    struct Options {
        // A temporary one unless given.
        std::optional<std::filesystem::path> profile;
        uint64_t seed = 1;
        float frameSeconds = FrameSeconds;
        // The screen, in pixels.
        int width = 720;
        int height = 1280;
        // In place of the packed content.
        std::optional<std::filesystem::path> packedFolder;
        // These two are read once, when the server is first needed.
        std::optional<std::filesystem::path> serverContent;
        bool welcomeMailAndNotice = false;
    };

    HeadlessGame();
    ~HeadlessGame();

    // Starts the whole game and runs it until the board takes input. Throws if it never does.
    void start();
    // Runs a launched game on until then.
    void finishLoading();
    // Starts the whole game, and runs no frame.
    void launch();
    // Starts with the devices and an empty scene.
    void startBare();
    void quit();
    // Quits, lets the time pass, and starts in the way it was last started.
    void restart(double secondsAway = 0);
    // Restarts as after a kill at the end of the last frame: the save holds what the frames so far wrote, and none
    // of what the game would do on its way out reaches the disk or the server.
    void crash(double secondsAway = 0);
    bool isRunning() const { return running != nullptr; }

    // A game that asks to quit ends after that frame; later frames only move the clock.
    void frames(int count = 1) override;
    float frameSeconds() const override { return options.frameSeconds; }
    // Lets time pass with no frame.
    void moveClock(double seconds) { clock.advance(seconds); }
    // Sends the game to the background for that long.
    void pause(double seconds);

    // Quits, and makes the next start that of another phone with this name, on the same server. "" is the first.
    void changeDevice(const std::string& name);

    // It records its requests. Switch it off and on with stop() and start().
    LocalServer& server();
    App& app();
    std::filesystem::path dataFolder() const;

    // Stands in for the plain call of each frame that it is given: to time it, or to look at its outcome.
    std::function<void(const std::function<void()>& runFrame)> aroundFrame;

    Options options;
    Settings settings;
    ManualClock clock;
    RecordingDevice device;
    RecordingAudio audio;
    LocalVendors vendors;

private:
    std::filesystem::path firstProfile() const;
    void awaitBackgroundWork();

    Files::TemporaryFolder scratch;
    std::string deviceName;
    void (HeadlessGame::*lastStart)() = &HeadlessGame::start;
    std::unique_ptr<Profile> profile;
    std::unique_ptr<LocalServer> localServer;
    std::unique_ptr<App> running;
};
