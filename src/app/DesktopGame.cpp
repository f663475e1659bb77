#include "app/DesktopGame.h"

#include <dlfcn.h>
#include <malloc.h>
#include <time.h>

#include <array>
#include <chrono>
#include <fstream>
#include <thread>

#include "app/App.h"
#include "app/FramePacer.h"
#include "framework/loading/LoadingManager.h"
#include "home/startup/LoginScene.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/render/Window.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneWalk.h"
#include "platform/storage/Secret.h"
#include "platform/ui/Button.h"
#include "platform/vendors/LocalVendors.h"
#include "server/LocalServer.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr float minimisedNapSeconds = 1;

int64_t processorMicroseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

// What each kind of this program's threads other than the calling one has run, summed by their names with the numbers
// left out (the rasteriser's four as one), and as "waited" how long all of them, this one too, have waited to run while
// ready, which a busy machine adds and the game does not; in microseconds.
std::map<std::string, int64_t> threadsMicroseconds() {
    std::map<std::string, int64_t> used;
    std::error_code failed;
    const std::string self = std::to_string(gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", failed)) {
        std::ifstream named(task.path() / "comm");
        std::string name;
        std::getline(named, name);
        // Nor the colons and semicolons that the frame's line is written with, should a thread be named with one.
        std::erase_if(name, [](char letter) {
            return (letter >= '0' && letter <= '9') || letter == ' ' || letter == ':' || letter == ';';
        });
        while (!name.empty() && (name.back() == '-' || name.back() == '_')) name.pop_back();
        // Nanoseconds run, and waited to run.
        std::ifstream scheduled(task.path() / "schedstat");
        int64_t ran = 0, waited = 0;
        if (!(scheduled >> ran >> waited)) continue;
        if (task.path().filename() != self) used[name.empty() ? "unnamed" : name] += ran / 1000;
        used["waited"] += waited / 1000;
    }
    return used;
}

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

}  // namespace

// A player from a library, which plays on the game's main thread between its frames.
class LibraryPlayer {
public:
    explicit LibraryPlayer(const std::filesystem::path& library)
        : handle(dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (!handle) throw std::runtime_error(fmt::format("cannot load the player: {}", dlerror()));
        betweenFrames = reinterpret_cast<void (*)()>(dlsym(handle, "kestrovaBetweenFrames"));
        stop = reinterpret_cast<void (*)()>(dlsym(handle, "kestrovaStopPlaying"));
        if (!betweenFrames || !stop) throw std::runtime_error(library.string() + " holds no player");
    }
    ~LibraryPlayer() { stop(); }
    LibraryPlayer(const LibraryPlayer&) = delete;
    LibraryPlayer& operator=(const LibraryPlayer&) = delete;

    void playBetweenFrames() const { betweenFrames(); }

private:
    // Never closed: what the player left behind may still point into it.
    void* handle;
    void (*betweenFrames)() = nullptr;
    void (*stop)() = nullptr;
};

DesktopGame::DesktopGame(Options given)
    : options(std::move(given)), profile(options.profile), settings(Settings::load(profile.settingsFile())) {
    if (options.server) settings.set("game_server", *options.server);
    if (options.devPanel) settings.set("dev_panel", "on");
    if (settings.gameServer.empty()) {
        // Started once the window is open, whose graphics driver takes longer to start.
        servesItself = true;
    } else if (settings.signingSecret.empty() || settings.serviceToken.empty()) {
        throw std::runtime_error(fmt::format("To use {}, set its signing_secret and service_token in {}",
                                             settings.gameServer, profile.settingsFile().string()));
    }
    if (settings.signInToken.empty()) settings.signInToken = Secret::keptIn(profile.dataFolder() / "sign-in-token");
}

DesktopGame::~DesktopGame() = default;

void DesktopGame::run() {
    // Before any thread starts: the picture threads and the graphics driver's each took a heap of their own, and each
    // kept what it had freed. Two heaps are shared by them all.
    constexpr int heaps = 2;
    mallopt(M_ARENA_MAX, heaps);
    const auto keptPlace = options.width > 0 ? std::nullopt : placementOf(settings.window);
    // Opened before the window, whose graphics driver loads its libraries on a thread of its own meanwhile, which
    // the sound system's would wait for. It outlives the window, so that the window closes first.
    const auto audio = Audio::open();
    Window window(
        {.title = settings.productName, .width = options.width, .height = options.height, .place = keptPlace});
    if (servesItself) {
        auto wanted = LocalServer::Options::packaged(profile.dataFolder() / "server");
        wanted.clientId = settings.clientId;
        localServer = std::make_unique<LocalServer>(wanted, clock);
    }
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
    // It stops before the game it plays.
    std::optional<LibraryPlayer> library;
    if (options.player) player = &library.emplace(*options.player);
    playFrames(app, window);
    library.reset();
    player = nullptr;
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
        // The game loads while the graphics driver starts, and its first picture is drawn once the driver is ready.
        // Loading goes on between the loading screen's pictures, which cost more than the steps between them.
        const bool loading = LoadingManager::IsLoading() || !window.canDraw();
        const float seconds = pacer.awaitFrame(loading             ? Pace::Loading
                                               : window.isAtRest() ? Pace::AtRest
                                                                   : Pace::Full,
                                               window);
        const FrameStart begun = FrameStart::now();
        if (!handleEvents(app, window)) return;
        if (minimised) {
            // The time away reaches the game with its resume, not as a long frame.
            while (minimised) {
                if (!handleEvents(app, window)) return;
            }
            pacer = FramePacer();
        }
        app.frame(seconds);
        if (window.canDraw() && (!LoadingManager::IsLoading() || pacer.loadingScreenDue())) {
            window.drawOnlyStrides(pacer.isBetweenRests());
            const int64_t shownBefore = window.framesShown();
            if (options.framesFile) window.countFilledPixels(true);
            window.draw();
            if (window.framesShown() > shownBefore) {
                pixelsFilled += window.lastFilledPixels();
                pixelsShown += window.lastShownPixels();
                if (options.frameTimesFile) tellFrameTimes(window, begun);
            }
        }
        if (options.framesFile) tellFramesShown(window);
        if (player) player->playBetweenFrames();
        // The picture threads' heaps keep what they freed while the board was being drawn; at rest it goes back.
        const bool atRest = window.isAtRest();
        if (atRest && !std::exchange(wasAtRest, atRest)) {
            malloc_trim(0);
            if (options.frameTimesFile) tellControls(window);
        }
        wasAtRest = atRest;
    }
}

// The count is rewritten once a second, and at once when the first frame of the board is shown: from then on the
// file says so on a line of its own. A third line tells the pixels that the frames shown so far gave the rasteriser to
// fill, and those that they put on the screen.
void DesktopGame::tellFramesShown(const Window& window) {
    const auto now = std::chrono::steady_clock::now();
    if (!hasEnteredGame()) framesBeforeBoard = window.framesShown();
    const bool boardNowShown = !boardShown && hasEnteredGame() && window.framesShown() > framesBeforeBoard;
    if (now < nextFramesTold && !boardNowShown) return;
    boardShown = boardShown || boardNowShown;
    nextFramesTold = now + std::chrono::seconds(1);
    // Replaced whole, so that it is never read half written.
    std::filesystem::path written = *options.framesFile;
    written += ".new";
    std::ofstream(written, std::ios::trunc) << window.framesShown() << '\n'
                                            << (boardShown ? "board" : "-") << '\n'
                                            << pixelsFilled << ' ' << pixelsShown << '\n';
    std::error_code failed;
    std::filesystem::rename(written, *options.framesFile, failed);
}

DesktopGame::FrameStart DesktopGame::FrameStart::now() {
    return {std::chrono::steady_clock::now(), processorMicroseconds(CLOCK_THREAD_CPUTIME_ID),
            processorMicroseconds(CLOCK_PROCESS_CPUTIME_ID)};
}

// "BEGUN SHOWN WHOLE POPS TOP FILLED SENT OWN USED PAGES": the moments, in microseconds of the steady clock that every
// program on the machine shares, at which the loop began the frame and the frame had been shown; 1 if it drew every
// picture and glyph, else 0; how many dialogs were open, and the newest one's name, or "-"; the pixels given to the
// rasteriser to fill and the bytes of pictures sent to the card since the frame before; and the processor time, in
// microseconds, that the loop's thread and the whole program, the rasteriser's threads included, used over the frame,
// which a busy machine stretches far less than the moments; the atlas's pages then on the card; and what each kind of
// the other threads ran since the frame before, and all of them waited to run, as "NAME:MICROSECONDS" joined by
// semicolons, those of a tenth of a millisecond or more, or "-". Each line is written at once.
void DesktopGame::tellFrameTimes(Window& window, const FrameStart& begun) {
    if (!frameTimes) {
        frameTimes = std::make_unique<std::ofstream>(*options.frameTimesFile, std::ios::trunc);
        if (!*frameTimes) throw std::runtime_error("Cannot write " + options.frameTimesFile->string());
    }
    const FrameStart shown = FrameStart::now();
    const auto microseconds = [](std::chrono::steady_clock::time_point at) {
        return std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count();
    };
    const auto pops = GUIManager::popLayers();
    const Ref<Node> top = pops.empty() ? nullptr : pops.back()->node();
    *frameTimes << microseconds(begun.moment) << ' ' << microseconds(shown.moment) << ' '
                << (window.lastListWhole() ? 1 : 0) << ' ' << pops.size() << ' '
                << (top && !top->name().empty() ? top->name() : "-") << ' ' << window.lastFilledPixels() << ' '
                << window.takeBytesUploaded() << ' ' << shown.threadMicroseconds - begun.threadMicroseconds << ' '
                << shown.processMicroseconds - begun.processMicroseconds << ' ' << window.atlasPages() << ' ';
    // Read once the frame has been shown, so that the reading is not in it.
    constexpr int64_t leastTold = 100;
    std::string threads;
    auto now = threadsMicroseconds();
    for (const auto& [name, used] : now) {
        const int64_t spent = used - threadsTold[name];
        if (spent >= leastTold) threads += fmt::format("{}{}:{}", threads.empty() ? "" : ";", name, spent);
    }
    threadsTold = std::move(now);
    *frameTimes << (threads.empty() ? "-" : threads) << std::endl;
}

// "WRITTEN" on the first line, the moment on the steady clock in microseconds, then "X Y PATH" for each control that a
// tap on its middle reaches, in the scene's order, with where that middle stands in the window, in its points. The file
// is replaced whole, so that it is never read half written.
void DesktopGame::tellControls(const Window& window) const {
    std::filesystem::path file = *options.frameTimesFile;
    file += ".controls";
    std::filesystem::path written = file;
    written += ".new";
    std::ofstream out(written, std::ios::trunc);
    out << std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
               .count()
        << '\n';
    std::vector<Ref<Node>> controls;
    SceneWalk walk;
    for (const PlacedNode& placed : walk.all()) {
        const Ref<Selectable> control = placed.node->isDoomed() ? nullptr : placed.node->get<Selectable>();
        if (control && control->isInteractable()) controls.emplace_back(placed.node);
    }
    for (const Ref<Node>& control : controls) {
        const Vec2 middle = control->canvasRect().center();
        const Ref<Node> hit = Input::hitTest(middle);
        if (!hit || !(hit->isInside(control) || control->isInside(hit))) continue;
        const Vec2 point = window.pointOf(middle);
        out << std::lround(point.x) << ' ' << std::lround(point.y) << ' ' << control->path() << '\n';
    }
    out.close();
    std::error_code failed;
    std::filesystem::rename(written, file, failed);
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
