#include "lab/play/HeadlessGame.h"

#include "app/App.h"
#include "assets/download/ThreadWorker.h"
#include "home/startup/LoginScene.h"
#include "platform/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Profile.h"
#include "platform/net/HttpClient.h"
#include "platform/render/ImmediateGui.h"
#include "platform/scene/Viewport.h"
#include "platform/storage/Database.h"
#include "platform/storage/Preferences.h"
#include "server/LocalServer.h"

namespace {

constexpr double longestLoadingSeconds = 30;
// Real seconds. Only a request that hangs for no scripted reason ever takes them.
constexpr double serverPatience = 20;

}  // namespace

HeadlessGame::HeadlessGame() {
    vendors.social.token = "headless-player";
}

HeadlessGame::~HeadlessGame() {
    quit();
}

void HeadlessGame::start() {
    launch();
    finishLoading();
}

void HeadlessGame::finishLoading() {
    lastStart = &HeadlessGame::start;
    if (waitUntil(hasEnteredGame, longestLoadingSeconds)) return;
    throw std::runtime_error(fmt::format("The game did not reach the board\n{}", fmt::join(Log::failures(), "\n")));
}

void HeadlessGame::launch() {
    startBare();
    lastStart = &HeadlessGame::launch;
    running->openGame();
}

void HeadlessGame::startBare() {
    quit();
    lastStart = &HeadlessGame::startBare;
    profile = std::make_unique<Profile>(dataFolder());
    device.uniqueId = profile->deviceId();
    clock.markStartup();

    Host::Devices devices{.dataFolder = profile->dataFolder(),
                          .packedFolder = options.packedFolder.value_or(Profile::packedFolder()),
                          .clock = &clock,
                          .device = &device,
                          .audio = &audio};
    vendors.plugInto(devices);
    running = std::make_unique<App>(devices, settings, &server());
    Viewport::fitTo(Vec2(options.width, options.height));
    Random::shared().pin(options.seed);
    Random::cosmetic().pin(options.seed);
}

void HeadlessGame::quit() {
    running.reset();
    profile.reset();
}

void HeadlessGame::restart(double secondsAway) {
    quit();
    moveClock(secondsAway);
    (this->*lastStart)();
}

void HeadlessGame::crash(double secondsAway) {
    if (!running) return restart(secondsAway);
    Host::preferences().flush();
    const std::filesystem::path store = profile->dataFolder() / "preferences.db";
    // Beside the store, so that it can be put back with a rename.
    const std::filesystem::path kept = profile->dataFolder() / "preferences.db.killed";
    const auto partOf = [](const std::filesystem::path& file, const char* part) { return file.string() + part; };
    for (const char* part : {"", "-wal", "-shm"}) std::filesystem::remove(partOf(kept, part));
    // The store's log holds the frames that the disk has not yet folded into the store itself.
    for (const char* part : {"", "-wal"}) {
        if (std::filesystem::exists(partOf(store, part)))
            std::filesystem::copy_file(partOf(store, part), partOf(kept, part));
    }
    const bool wasServerUp = server().isRunning();
    server().stop();
    quit();
    // The store as it was is folded into one file and put back with one rename: this process killed meanwhile, as
    // the kill test does, leaves one whole store or the other, never none, nor the halves of two.
    if (std::filesystem::exists(kept)) Database(kept).run("PRAGMA wal_checkpoint(TRUNCATE)");
    for (const char* part : {"-wal", "-shm"}) std::filesystem::remove(partOf(store, part));
    if (std::filesystem::exists(kept)) {
        std::filesystem::rename(kept, store);
    } else {
        std::filesystem::remove(store);
    }
    if (wasServerUp) server().start();
    moveClock(secondsAway);
    (this->*lastStart)();
}

void HeadlessGame::frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (running) awaitBackgroundWork();
        // The developer panel's glyphs are drawn on the picture threads while the frames go on. Stepped faster than a
        // display's pace, the frames wait for them; those that are timed meet them as the player does.
        if (running && !aroundFrame) ImmediateGui::awaitGlyphs();
        clock.advance(options.frameSeconds);
        const auto runFrame = [this] { running->frame(options.frameSeconds); };
        if (running) aroundFrame ? aroundFrame(runFrame) : runFrame();
        if (device.quitRequested) quit();
    }
}

void HeadlessGame::awaitBackgroundWork() {
    Host::http().settle(serverPatience, [this](int port) { return localServer->traffic.isHolding(port); });
    ThreadWorker::joinAll();
}

void HeadlessGame::pause(double seconds) {
    app().setFocused(false);
    app().setPaused(true);
    awaitBackgroundWork();
    moveClock(seconds);
    app().setPaused(false);
    app().setFocused(true);
}

void HeadlessGame::changeDevice(const std::string& name) {
    quit();
    deviceName = name;
}

LocalServer& HeadlessGame::server() {
    if (!localServer) {
        auto wanted = LocalServer::Options::packaged(firstProfile() / "server");
        wanted.clientId = settings.clientId;
        if (options.serverContent) wanted.contentFolder = *options.serverContent;
        if (!options.welcomeMailAndNotice) wanted.seedFile.clear();
        localServer = std::make_unique<LocalServer>(wanted, clock);
        localServer->traffic.startRecording();
    }
    return *localServer;
}

App& HeadlessGame::app() {
    if (!running) throw std::logic_error("The game is not running");
    return *running;
}

std::filesystem::path HeadlessGame::firstProfile() const {
    return options.profile.value_or(scratch.path() / "profile");
}

std::filesystem::path HeadlessGame::dataFolder() const {
    return deviceName.empty() ? firstProfile() : scratch.path() / "devices" / deviceName;
}
