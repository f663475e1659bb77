#include "home/startup/LoginScene.h"

#include "assets/bundles/AssetBundleManager.h"
#include "economy/ads/AdManager.h"
#include "framework/language/LanguageManager.h"
#include "framework/settings/Settings.h"
#include "framework/time/GTimeServerMono.h"
#include "framework/time/GTimer.h"
#include "home/startup/LayerLogin.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "services/NativeBridge.h"
#include "services/analytics/AttributionBridge.h"
#include "services/analytics/CrashReportBridge.h"
#include "services/analytics/IOSATTrack.h"
#include "services/notifications/NotificationMessageManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/dialogs/LinkPop.h"
#include "shell/ui/GUIManager.h"

namespace {

// The root of the game's one scene.
class SceneLogin : public BaseScene {
public:
    void onCreate() override {
        BaseScene::onCreate();
        using Velmo::AssetBundles::AssetBundleManager;
        AssetBundleManager::Instance().Init(AssetBundleManager::packagedVersionFile, Settings::current().bundleKey);
        // The first screen shows texts; they are parsed meanwhile.
        Language::LanguageManager::readAhead();
    }

    void start() override {
        sceneType = SceneTypes::login;
        if (startsLoading) GUIManager::changeLayer<LayerLogin>();
    }

    bool startsLoading = false;
};

template <class T>
Ref<T> addRoot(std::string name = std::string(nameOf<T>())) {
    return Node::create(std::move(name))->add<T>();
}

Ref<SceneLogin> buildStage() {
    Scene::setName(enumName(SceneTypes::login));
    // Quitting destroys the oldest root first, and the scheduler's last hooks save what the others still hold.
    GTimer::ins();
    Node::create("Canvas")->stretch();
    addRoot<AudioManager>();
    return addRoot<SceneLogin>();
}

}  // namespace

void buildEmptyScene() {
    buildStage();
}

void buildLoginScene() {
    // What the loading screen and the board load is on screen at once, so the pictures need not wait to be drawn.
    Resources::setDecodingAhead(true);
    buildStage()->startsLoading = true;
    addRoot<GTimeServerMono>();
    addRoot<AdManager>();
    addRoot<NativeBridge>();
    addRoot<CrashReportBridge>();
    addRoot<AttributionBridge>();
    addRoot<NotificationMessageManager>();
    addRoot<IOSATTrack>();
    LinkPop::install();
}

bool hasEnteredGame() {
    const Ref<BaseLayer> layer = GUIManager::sceneLayer();
    return layer && !layer.as<LayerLogin>();
}
