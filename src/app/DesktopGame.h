#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/settings/Settings.h"
#include "platform/device/Clock.h"
#include "platform/device/Profile.h"

class App;
class LibraryPlayer;
class LocalServer;
class Window;

// The game in a window, on the machine's real devices.
class DesktopGame {
public:
    struct Options {
        std::optional<std::filesystem::path> profile;
        // In place of the settings' game server.
        std::optional<std::string> server;
        // 0 fits the display.
        int width = 0;
        int height = 0;
        std::optional<int> notification;
        // Where to keep, rewritten once a second, how many frames have been shown, whether the board has, and the
        // pixels they filled and showed, for measuring from outside.
        std::optional<std::filesystem::path> framesFile;
        // Where to write a line for each frame shown, at once: when the loop began it and when it was shown, whether it
        // drew every picture and glyph, and the dialogs then open, for measuring from outside how soon a tap is
        // answered. Beside it, in the same name with ".controls" added, the controls that a tap reaches whenever the
        // window comes to rest, so that they can be tapped from outside where they stand.
        std::optional<std::filesystem::path> frameTimesFile;
        // Shows the developer's test panel, whatever the settings say.
        bool devPanel = false;
        // A library of the lab's whose player plays between the frames, for measuring the game as it is played.
        std::optional<std::filesystem::path> player;
    };

    // Takes the profile, reads its settings and finds a server. Throws one line that says what is wrong.
    explicit DesktopGame(Options options);
    ~DesktopGame();

    // Plays until the game is quit or its window closed.
    void run();

private:
    void playFrames(App& app, Window& window);
    bool handleEvents(App& app, Window& window);
    void rememberPlace(const Window& window);
    void tellFramesShown(const Window& window);
    // When a frame began, on the steady clock and on the processor clocks of the loop's thread and of the program.
    struct FrameStart {
        std::chrono::steady_clock::time_point moment;
        int64_t threadMicroseconds = 0, processMicroseconds = 0;
        static FrameStart now();
    };
    void tellFrameTimes(Window& window, const FrameStart& begun);
    void tellControls(const Window& window) const;

    Options options;
    SystemClock clock;
    Profile profile;
    Settings settings;
    // Without a game server in the settings, the game runs its own.
    bool servesItself = false;
    std::unique_ptr<LocalServer> localServer;
    bool minimised = false;
    std::chrono::steady_clock::time_point nextFramesTold;
    bool boardShown = false;
    // Frames shown before the game was entered: the board is shown in the first frame after them.
    int64_t framesBeforeBoard = 0;
    // Since the start, while the frames shown are told: what they filled and what they showed.
    int64_t pixelsFilled = 0;
    int64_t pixelsShown = 0;
    bool wasAtRest = false;
    // Only while the game plays.
    LibraryPlayer* player = nullptr;
    std::unique_ptr<std::ofstream> frameTimes;
    // What each kind of the program's other threads had run, and all its threads had waited to run, when the last
    // frame was told, in microseconds.
    std::map<std::string, int64_t> threadsTold;
};
