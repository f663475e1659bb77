#include "app/App.h"

#include "app/Settings.h"
#include "platform/audio/Audio.h"
#include "platform/core/FrameTime.h"
#include "platform/core/PerRun.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/Preferences.h"
#include "server/LocalServer.h"
#include "shell/startup/LoginScene.h"

namespace {

// How long quitting waits for the last saves to reach the server.
constexpr double FarewellSeconds = 1.0;

}  // namespace

App::App(const Host::Devices& devices, Settings settings, const LocalServer* localServer) : host(devices) {
    if (localServer) {
        settings.gameServer = localServer->url();
        settings.signingSecret = localServer->service.credentials.signingSecret;
        settings.serviceToken = localServer->service.credentials.serviceToken;
    }
    settings.deriveAddresses();

    Device& device = Host::device();
    device.productName = settings.productName;
    device.appVersion = settings.appVersion;
    device.quitRequested = false;
    Settings::makeCurrent(std::move(settings));
}

App::~App() {
    Host::preferences().flush();
    Host::http().settle(FarewellSeconds);
    Host::audio().setMusic(nullptr);
    RunState::reset();
}

void App::openGame() {
    buildLoginScene();
}

void App::frame(float seconds) {
    FrameTime::advance(seconds);
    host.beginFrame();
    host.endFrame();
}

void App::setPaused(bool paused) {
    Host::audio().setSuspended(paused);
    if (paused) Host::preferences().flush();
}
