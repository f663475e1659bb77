/*
 * Answers ad requests with templates of the game's own or with a scripted outcome. Loads and
 * scripted results are posted to the host, so the listener hears of them after the call has
 * returned. A full-screen ad that is really shown passes its callbacks to `HouseAd`, which calls
 * them as it is watched and closed.
 */
#include "platform/vendors/LocalAds.h"

#include <nlohmann/json.hpp>

#include "platform/Host.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Node.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/vendors/AdImpression.h"
#include "platform/vendors/HouseAd.h"

namespace {

constexpr const char* noFill = "no ad is available";
constexpr std::string_view houseAd = "Prefabs/HouseAd";

Ref<Node> show(std::string_view path) {
    return checked::require(Resources::screen(path), path).instantiate();
}

}  // namespace

void LocalAds::setPayerSegment(double totalPaid) {
    journal.record("setPayerSegment", "", totalPaid);
}

void LocalAds::initialise(const std::string&, Listener reports) {
    journal.record("initialise");
    listener = std::move(reports);
    interstitialReady = false;
    Host::post([this] { listener.onVideoAvailabilityChanged(hasAds); });
    // Its rays and awning, some 3 MB, which the ad's first frame would otherwise wait for and send: they are prepared
    // and sent as the game loads, its processors mostly idle, rather than among the work that its screens do ahead.
    Ahead::addFirst([this] {
        // `hasAds` is read when this work runs, not when it is queued.
        if (hasAds) adPictures = Ahead::holdLargePictures(checked::require(Resources::screen(houseAd), houseAd));
    });
}

void LocalAds::startQualityMonitor(const std::string&, const std::string&, Callback<const std::string&> onResult) {
    journal.record("startQualityMonitor");
    // The empty text tells the caller that there was no error.
    Host::post([onResult] { onResult(""); });
}

void LocalAds::setPaused(bool paused) {
    journal.record(paused ? "pause" : "resume");
}

void LocalAds::loadBanner(BannerSize size) {
    journal.record("loadBanner", size == BannerSize::Smart ? "smart" : "standard");
    Host::post([this, size] {
        if (!hasAds) return listener.onBannerLoadFailed(noFill);
        // A second load replaces the earlier banner, which would otherwise stay in the scene with
        // nothing pointing to it.
        if (banner) banner->destroy();
        banner = show("Prefabs/HouseBanner");
        banner->setState("wide", size == BannerSize::Smart);
        // A loaded banner stays hidden until `displayBanner`.
        banner->setActive(false);
        listener.onBannerLoaded();
    });
}

void LocalAds::displayBanner() {
    // A banner already on screen does not count as another impression; one hidden and displayed
    // again does.
    if (!banner || banner->isActive()) return;
    banner->setActive(true);
    reportImpression(AdImpression::Banner, "");
}

void LocalAds::hideBanner() {
    if (banner) banner->setActive(false);
}

void LocalAds::destroyBanner() {
    if (banner) std::exchange(banner, nullptr)->destroy();
}

bool LocalAds::isBannerShown() const {
    return banner && banner->isActive();
}

void LocalAds::loadInterstitial() {
    journal.record("loadInterstitial");
    Host::post([this] {
        interstitialReady = hasAds;
        hasAds ? listener.onInterstitialReady() : listener.onInterstitialLoadFailed(noFill);
    });
}

void LocalAds::showInterstitial() {
    journal.record("showInterstitial");
    // Showing uses up the readiness, whatever the script then does, so each interstitial needs a
    // load of its own.
    if (!std::exchange(interstitialReady, false)) {
        return Host::post([this] { listener.onInterstitialShowFailed(noFill); });
    }
    // The empty `onWatched` makes `HouseAd` leave its "rewarded" state off.
    play(AdImpression::Interstitial, "", {}, listener.onInterstitialClosed, listener.onInterstitialShowFailed);
}

void LocalAds::showVideo(const std::string& placement) {
    journal.record("showVideo", placement);
    play(AdImpression::RewardedVideo, placement, listener.onVideoRewarded, listener.onVideoClosed,
         listener.onVideoShowFailed);
}

// Plays one full-screen ad as `script` says. `Watch` calls `onWatched` and then `onClosed`,
// `CloseEarly` only `onClosed`, and `Silence` neither, with no failure or impression either.
void LocalAds::play(const char* adUnit, const std::string& placement, Callback<> onWatched, Callback<> onClosed,
                    Callback<const std::string&> onFailed) {
    if (script == Script::Silence) return;
    const auto fail = [onFailed] { onFailed("the ad did not play"); };
    if (script == Script::Fail) return Host::post(fail);

    if (script != Script::Show) {
        Host::post([=, isWatched = script == Script::Watch] {
            if (isWatched) onWatched();
            onClosed();
        });
    } else if (!guarded([&] { show(houseAd)->get<HouseAd>()->play(onWatched, onClosed); })) {
        // When the template cannot be shown, the caller gets the same failure as under
        // `Script::Fail`, and no impression is reported.
        return Host::post(fail);
    }
    reportImpression(adUnit, placement);
}

void LocalAds::reportImpression(const char* adUnit, const std::string& placement) {
    AdImpression impression;
    impression.adUnit = adUnit;
    impression.placement = placement;
    impression.adNetwork = "house";
    impression.revenue = impression.lifetimeRevenue = 0;
    // The record is copied into the task because the local one is gone by the time it runs. The
    // listener's pointer is good only during the call.
    Host::post([this, impression] { listener.onImpression(&impression); });
}
