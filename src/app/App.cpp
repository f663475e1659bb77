#include "app/App.h"

#include "app/Hooks.h"
#include "app/SaveWatch.h"
#include "assets/bundles/AssetBundleManager.h"
#include "assets/bundles/LocalVersionFile.h"
#include "chance/wishing/WishingActivityManager.h"
#include "devtools/DevAssistantGUI.h"
#include "framework/settings/Settings.h"
#include "home/startup/LoginScene.h"
#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/core/PerRun.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Fonts.h"
#include "platform/render/PictureWorkers.h"
#include "platform/scene/Kit.h"
#include "platform/scene/Node.h"
#include "platform/scene/Resources.h"
#include "platform/storage/Preferences.h"
#include "server/LocalServer.h"

namespace {

constexpr double longestFarewellSeconds = 0.5;

// No frame may follow for a long time, or ever, so what was just saved goes to the disk and the server now.
void seeSavesOff() {
    Host::preferences().flush();
    Host::http().settle(longestFarewellSeconds);
}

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
    Resources::setFolder(Host::packedFolder() / "resources");
    Fonts::openAhead();
    Kit::readAhead();
    Velmo::AssetBundles::LocalVersionFile::readPackagedAhead(
        Velmo::AssetBundles::AssetBundleManager::packagedVersionFile);
    installHooks();
}

App::~App() {
    // What is read ahead may read from what the run owns, which goes below, and from the tables of the process, which
    // go once it ends, as it may at once.
    PictureWorkers::awaitReadings();
    Engine::quit();
    seeSavesOff();
    Host::audio().setMusic(nullptr);
    RunState::reset();
}

void App::openGame() {
    buildLoginScene();
    Node::create("SaveWatch")->add<SaveWatch>();
    // Listens from the start for the server's time, whose arrival can end a period that ran out while the game was
    // away, wherever the player is then.
    WishingActivityManager::ins();
    if (Settings::current().showsDevPanel()) Node::create("DevAssistantGUI")->add<DevAssistantGUI>();
}

void App::frame(float seconds) {
    Engine::frame(seconds, [this] { host.beginFrame(); });
    host.endFrame();
}

void App::setPaused(bool paused) {
    if (std::exchange(isPaused, paused) == paused) return;
    Host::audio().setSuspended(paused);
    Engine::pause(paused);
    if (paused) seeSavesOff();
}

void App::setFocused(bool focused) {
    if (std::exchange(isFocused, focused) != focused) Engine::focus(focused);
}
