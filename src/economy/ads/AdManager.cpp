/*
 * Stands between the ad service and the rules in `Ads`: it asks the service for banners,
 * interstitials and rewarded videos, and turns the answers into flags and callbacks.
 * `SdkInitialized` has to come first, as it registers the handlers through which the answers
 * arrive. Banners and interstitials are loaded here before they are shown, while a video is only
 * asked for and played. Interstitials and videos share `isAdOnScreen`. An interstitial that ends
 * reports to `Ads`, a video to the callback it was started with.
 */
#include "economy/ads/AdManager.h"

#include "data/DB.h"
#include "data/player/Track.h"
#include "economy/ads/Ads.h"
#include "framework/events/ActionExtend.h"
#include "framework/settings/Settings.h"
#include "framework/time/GTimer.h"
#include "platform/Host.h"
#include "platform/device/Device.h"
#include "platform/scene/Viewport.h"
#include "platform/vendors/AdImpression.h"
#include "platform/vendors/AdService.h"
#include "services/analytics/CrashReportAdEvents.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"

COMPONENT(AdManager);

namespace {

constexpr const char* TAG = "AdManager:";
// A screen that is squatter than this gets a banner of its full width.
constexpr float smartBannerAspect = 1.7f;
constexpr float bannerReloadSeconds = 1;

// An empty error drops the colon too. With `timeout` as the error, an interstitial gives "Failed
// to load interstitial ad unit Interstitial: timeout".
void logFailure(std::string_view action, std::string_view unit, const std::string& error) {
    Log::error("{}AdFailed Error: Failed to {} ad unit {}{}{}", TAG, action, unit, error.empty() ? "" : ": ", error);
}

void logQualityStart(const std::string& error) {
    Log::debug("{}the quality monitor {}", TAG, error.empty() ? "has started" : "did not start: " + error);
}

void logAvailability(bool isAvailable) {
    Log::debug("{}a rewarded video is available: {}", TAG, isAvailable);
}

}  // namespace

void AdManager::onCreate() {
    // A second component removes itself and leaves `live` with the first, so the flags stay with
    // one object.
    if (*live) return destroyComponent();
    *live = this;
}

void AdManager::onAppPause(bool paused) {
    Host::ads().setPaused(paused);
}

void AdManager::SdkInitialized() {
    AdService& service = Host::ads();
    if (const float paid = DB::Track().PayAll; paid > 0) service.setPayerSegment(paid);
    service.initialise(Settings::current().adAppKey,
                       {.onBannerLoaded = {this, &AdManager::onBannerLoaded},
                        .onBannerLoadFailed = {this, &AdManager::onBannerLoadFailed},
                        .onInterstitialReady = {this, &AdManager::onInterstitialReady},
                        .onInterstitialLoadFailed = {this, &AdManager::onInterstitialLoadFailed},
                        .onInterstitialClosed = {this, &AdManager::onInterstitialClosed},
                        .onInterstitialShowFailed = {this, &AdManager::onInterstitialShowFailed},
                        .onVideoAvailabilityChanged = &logAvailability,
                        .onVideoRewarded = {this, &AdManager::onVideoRewarded},
                        .onVideoClosed = {this, &AdManager::onVideoClosed},
                        .onVideoShowFailed = {this, &AdManager::onVideoShowFailed},
                        .onImpression = {this, &AdManager::onImpression}});
    service.startQualityMonitor(Settings::current().adQualityKey, Host::device().uniqueId, &logQualityStart);
    // An interstitial is fetched ahead, while the first banner waits until somebody asks for it.
    loadInterstitials();
}

void AdManager::bannerShow() {
    // The wish is kept only while there is nothing to show. `onBannerLoaded` then comes back here,
    // and the flag clears itself because the banner has loaded by now.
    canShowBannerFlag = !bannerSuccFlag;
    if (!bannerSuccFlag) return loadBanner();
    // Left running, the routine would hide the banner again just after it is displayed.
    keepingBannerHidden.stop();
    Host::ads().displayBanner();
}

void AdManager::bannerHide() {
    // This also withdraws a wish made during loading, which would otherwise put the banner on
    // screen when it arrives.
    canShowBannerFlag = false;
    Host::ads().hideBanner();
}

void AdManager::bannerDestroy() {
    canShowBannerFlag = false;
    // A banner that is still loading is not destroyed; with the wish withdrawn, it is kept hidden
    // on arrival.
    if (isLoadingBanner || !bannerSuccFlag) return;
    bannerSuccFlag = false;
    keepingBannerHidden.stop();
    Host::ads().destroyBanner();
    // If `bannerShow` starts a load within this delay, the delayed call finds a banner loading or
    // loaded and returns.
    GTimer::ins().addDelay({this, &AdManager::loadBanner}, bannerReloadSeconds, "load banner");
}

void AdManager::loadBanner() {
    // The order of the two tests matters: with a banner loaded, the exchange is not reached.
    // Otherwise `isLoadingBanner` would stay true with no load under way, and `bannerDestroy`
    // would return early.
    if (bannerSuccFlag || std::exchange(isLoadingBanner, true)) return;
    const Vec2 screen = Viewport::size();
    // Height over width: 1920 by 1080 held upright gives 1.78 and the standard size, 2048 by 1536
    // gives 1.33 and the smart one.
    const bool isSquat = screen.y / screen.x < smartBannerAspect;
    Host::ads().loadBanner(isSquat ? AdService::BannerSize::Smart : AdService::BannerSize::Standard);
}

void AdManager::onBannerLoaded() {
    isLoadingBanner = false;
    bannerSuccFlag = true;
    if (canShowBannerFlag) return bannerShow();
    keepingBannerHidden = startRoutine(keepBannerHidden());
}

// A service may put a fresh banner on screen by itself, some time after it has reported the load.
Routine AdManager::keepBannerHidden() {
    constexpr int repeats = 6;
    constexpr float longerEachTime = 0.1f;
    Host::ads().hideBanner();
    co_await endOfFrame();
    // The waits are 0, 0.1, 0.2, 0.3, 0.4 and 0.5 seconds, so the last call to hide comes about
    // one second after the first.
    for (int i = 0; i < repeats; ++i) {
        Host::ads().hideBanner();
        co_await seconds(longerEachTime * static_cast<float>(i));
    }
}

void AdManager::onBannerLoadFailed(const std::string& error) {
    // Nothing is retried here, but with the flag down the next `bannerShow` can start a new load.
    isLoadingBanner = false;
    logFailure("load banner", "banner ", error);
}

void AdManager::tryLoadInterstitials() {
    if (!isLoadingInter && !interSuccFlag) loadInterstitials();
}

void AdManager::loadInterstitials() {
    isLoadingInter = true;
    Host::ads().loadInterstitial();
}

bool AdManager::IsCanShowInterstitial() const {
    return Host::ads().isInterstitialReady();
}

void AdManager::interstitialShow(ADPlacementInterstitial, const Callback<bool>& playCall) {
    if (isAdOnScreen) return;
    if (interSuccFlag) {
        isAdOnScreen = true;
        Host::ads().showInterstitial();
        playCall(true);
    } else if (!isLoadingInter) {
        // Neither loaded nor loading, as after a failed load, so the request that finds no ad
        // starts the next attempt.
        loadInterstitials();
        playCall(false);
    }
}

void AdManager::onInterstitialReady() {
    isLoadingInter = false;
    interSuccFlag = true;
}

void AdManager::onInterstitialLoadFailed(const std::string& error) {
    isLoadingInter = interSuccFlag = false;
    logFailure("load interstitial", "Interstitial", error);
}

void AdManager::onInterstitialClosed() {
    endInterstitial(true);
}

void AdManager::onInterstitialShowFailed(const std::string& error) {
    logFailure("Show interstitial", "Interstitial", error);
    endInterstitial(false);
}

void AdManager::endInterstitial(bool hasPlayed) {
    // The ad counts as used up whether it played or failed, so the flag falls before the next one
    // is requested. Otherwise `interstitialShow` would take the old ad for a loaded one.
    isAdOnScreen = interSuccFlag = false;
    Ads::resetShowInterstitialTime(hasPlayed);
    loadInterstitials();
}

bool AdManager::CanShowRewardVideo() const {
    return Host::ads().isVideoAvailable();
}

void AdManager::rewardShow(ADPlacementReward placement, Callback<RewardedAdResult> endcall) {
    // This returns before any state changes, so the callback and flags of an earlier video are
    // left as they were.
    if (!CanShowRewardVideo()) return endcall(RewardedAdResult::noready);
    bVideoRewardOk = bVideoClosed = false;
    isAdOnScreen = true;
    _rewardCall = std::move(endcall);
    rewardPlacement = placement;
    Host::ads().showVideo(enumName(placement));
}

void AdManager::onVideoRewarded() {
    // The reward and the closing may come in either order. Reward first: nothing is delivered
    // until the closing gives `succ`. Closing first: `close` goes out, and the reward then adds
    // `succ`. The exchange swallows a repeated report of either.
    if (!std::exchange(bVideoRewardOk, true) && bVideoClosed) deliver(RewardedAdResult::succ);
}

void AdManager::onVideoClosed() {
    if (!std::exchange(bVideoClosed, true)) deliver(bVideoRewardOk ? RewardedAdResult::succ : RewardedAdResult::close);
}

void AdManager::onVideoShowFailed(const std::string& error) {
    logFailure("play rewarded video", "RewardedVideo", error);
    deliver(RewardedAdResult::fail);
}

void AdManager::deliver(RewardedAdResult result) {
    // Cleared before the callback is invoked, so that `HasScreen` no longer counts this video.
    // `_rewardCall` is kept, because a late reward needs it a second time.
    isAdOnScreen = false;
    ActionExtend::InvokeSafeInMain(_rewardCall, result);
}

void AdManager::onImpression(const AdImpression* impression) {
    if (!impression) return;
    Log::debug("{}impression of a {} from {}", TAG, impression->adUnit, impression->adNetwork);
    CrashReportAdEvents::ad_impression_revenue();
    CrashReportAdEvents::ads_revenue_001(impression->revenue);

    LogEvent& events = LogEvent::ins();
    events.ad_sdk_postbacks(*impression);
    if (impression->adUnit == AdImpression::Banner) {
        events.Ads_Banner();
    } else if (impression->adUnit == AdImpression::Interstitial) {
        events.Ads_Interstitial(*impression);
    } else if (impression->adUnit == AdImpression::RewardedVideo) {
        const auto parsed = parseEnum<ADPlacementReward>(impression->placement);
        // A text that parses but is not spelled exactly like the enumerator's name counts as
        // unknown, and the placement of the last video started is logged in its stead.
        const bool isKnown = parsed && isNamed(*parsed) && enumName(*parsed) == impression->placement;
        events.Ads_Suc(*impression, enumName(isKnown ? *parsed : rewardPlacement));
    }
}
