/*
 * Shows the loading screen while a list of start-up steps runs, then hands over to the board.
 * `open` gives the steps to `LoadingManager`; their progress comes back as an event that moves the
 * bar and its label, and `EnterGame` runs when they are finished. Each step is a coroutine that
 * yields a number after its work. Their order matters, since later steps use the data and
 * constants that earlier ones set up.
 */
#include "home/startup/LayerLogin.h"

#include "assets/ResourceLoader.h"
#include "assets/bundles/AssetBundleUpdateProcessor.h"
#include "board/live/GBattle.h"
#include "board/live/LayerBattle.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/labels/UserLabelManager.h"
#include "data/DB.h"
#include "data/login/DataCenterLoginMgr.h"
#include "data/modules/board/Battle.h"
#include "data/player/Ancient.h"
#include "data/sync/DataManager.h"
#include "economy/ads/AdManager.h"
#include "economy/ads/Ads.h"
#include "economy/ads/RewardAdsCounter.h"
#include "economy/rewards/OwedRewards.h"
#include "economy/vip/VipManager.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageManager.h"
#include "framework/loading/LoadingManager.h"
#include "framework/settings/Settings.h"
#include "platform/animation/Tween.h"
#include "platform/core/Format.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/IOSATTrack.h"
#include "services/analytics/LogEvent.h"
#include "shell/audio/AudioManager.h"
#include "shell/topbar/TopBar.h"
#include "shell/ui/GUIManager.h"

COMPONENT(LayerLogin);

namespace {

using Step = LoadingManager::Step;

constexpr float firstAlpha = 0.2f;
constexpr float fadeInSeconds = 0.3f;

Step InitDBCenter() {
    DB::Init();
    DataManager::I().SetUrl(Settings::current().gameServer + "/data");
    DataCenterLoginMgr::I().Init();
    co_yield 0.2f;
}

Step InitSDKs() {
    // Without ads the step still yields, so it counts towards the loading like the others.
    if (AdManager::HasAd()) AdManager::instance()->SdkInitialized();
    co_yield 0.2f;
}

Step InitLogEvent() {
    LogEvent::ins().Init();
    LogEvent::ins().Start_Login();
    LogEvent::ins().LoginDaily_Firstday();
    co_yield 0.3f;
}

Step InitUserLabels() {
    // Guarded so that a failure to classify the player does not stop the loading.
    guarded([] { Velmo::UserLabel::UserLabelManager::Instance().classifyPlayer(); });
    co_yield 0.2f;
}

Step InitDataCfg() {
    // One guard covers the whole block: if a call throws, those after it are skipped and loading
    // goes on with the next step. The constants and tables come first because the calls below them
    // build on that configuration.
    guarded([] {
        cf_const::Init();
        DataCfg::Init();
        DB::Battle().raiseBagSlotsToStart();
        DataCfg::DBLaterInit();
        Ads::init();
        VipManager::Instance().InitVipData();
        VipManager::Instance().UpdateStatus();
        RewardAdsCounter::Instance().Init();
        DB::Ancient().CompatibilityDecorateData();
        OwedRewards::ins().resume();
    });
    co_yield 0.2f;
}

Step LoadBattle() {
    LayerBattle::LoadBattle();
    co_yield 0.1f;
}

}  // namespace

void LayerLogin::onCreate() {
    IOSATTrack::ATTrack();
    InitLoginView();
    // The screen comes in from faint, so that its first frame does not wait for its pictures, the logo above all,
    // which the picture threads decode meanwhile.
    node()->setAlpha(firstAlpha);
    tween::fade(node(), 1, fadeInSeconds);
    // Subscribed here, before `open` starts the loading, so that no progress is missed.
    EEvent::ins().On(EEventName::OnLoadingProgressChange, {this, &LayerLogin::LoadingProgressChange});
    // The music starts as the game is entered, and it is a large file.
    AudioManager::PrepareMusic(MusicType::BG);
}

void LayerLogin::open(Callback<> openCall) {
    BaseLayer::open(std::move(openCall));
    // `EnterGame` is static and uses no member, so it does not depend on this layer, which it
    // replaces.
    StartLoading(EnterGame);
}

void LayerLogin::onDestroy() {
    EEvent::ins().Off(EEventName::OnLoadingProgressChange, {this, &LayerLogin::LoadingProgressChange});
}

void LayerLogin::InitLoginView() {
    GUIManager::AddCanvasRaycaster(node(), GLayer::TopTop);
    // With no logo for the language, the image keeps the picture it already has.
    if (const TexturePtr logo = ResourceLoader::GetLogo(Language::LanguageManager::Instance().Language())) {
        logoRImg->setTexture(logo);
        logoRImg->setNativeSize();
    }
    logoRImg->setActive(true);
    LoadingProgressChange(0);
}

void LayerLogin::LoadingProgressChange(float progress) {
    loadProgress->setFillAmount(progress);
    // Progress runs from 0 to 1, and the label shows two decimals: 0.256 gives 25.60%, and 0 gives
    // 0.00%.
    progressLabel->setText(formatText("{0:##0.00}%", progress * 100));
}

std::vector<Step> LayerLogin::GetLoaders() {
    std::vector<Step> steps;
    // The database has to come before the steps that read it, and the configuration before the
    // board. A new step belongs after whatever it reads.
    for (const auto step : {InitDBCenter, InitSDKs, AssetBundleUpdateProcessor::LoadVersionInfo, InitLogEvent,
                            InitUserLabels, InitDataCfg, LoadBattle}) {
        steps.push_back(step());
    }
    return steps;
}

void LayerLogin::StartLoading(Callback<> callback) {
    LoadingManager::Instance().CreateLoadingProcess(GetLoaders(), std::move(callback));
}

void LayerLogin::EnterGame() {
    // The last step has loaded the board, so its layer need not.
    *LayerBattle::onceCanLoadBattle = false;
    AudioManager::PlayMusic(MusicType::BG);
    GUIManager::changeLayer<LayerBattle>(false);
    GUIManager::addLayerPlugin<TopBar>();
    // Needs an active board, so it has to stay behind the loading of the board and the change of
    // layer.
    GBattle::ActiveBattle()->setUseEnergyType();
    Ads::bannerShow();
    // Ends the mode that `buildLoginScene` switched on for the pictures of the loading screen and
    // the board.
    Resources::setDecodingAhead(false);
}
