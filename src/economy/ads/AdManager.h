#pragma once

#include "enums/ADPlacement.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Component.h"

struct AdImpression;

// How a rewarded video ended: watched to the end, closed early, broken off, or never begun for lack of one.
enum class RewardedAdResult { succ, close, fail, noready };

// Wraps the ad service. There are adverts only while its component is in the scene. Features go through
// `Ads`, which decides whether an ad may show.
class AdManager : public Component {
public:
    static Ref<AdManager> instance() { return *live; }
    static bool HasAd() { return static_cast<bool>(*live); }
    // Whether an interstitial or a video is playing.
    static bool HasScreen() { return HasAd() && instance()->isAdOnScreen; }

    void SdkInitialized();

    void bannerShow();
    void bannerHide();
    void bannerDestroy();
    void loadBanner();

    // Loads one unless one is loading or loaded.
    void tryLoadInterstitials();
    void loadInterstitials();
    bool IsCanShowInterstitial() const;
    // `playCall` hears whether it plays, and nothing while one is still loading.
    void interstitialShow(ADPlacementInterstitial placement, const Callback<bool>& playCall);

    bool CanShowRewardVideo() const;
    // A reward that the service reports late gives `succ` after `close`.
    void rewardShow(ADPlacementReward placement, Callback<RewardedAdResult> endcall);

    void onCreate() override;
    void onAppPause(bool paused) override;

private:
    void onBannerLoaded();
    void onBannerLoadFailed(const std::string& error);
    Routine keepBannerHidden();
    void onInterstitialReady();
    void onInterstitialLoadFailed(const std::string& error);
    void onInterstitialClosed();
    void onInterstitialShowFailed(const std::string& error);
    void endInterstitial(bool hasPlayed);
    void onVideoRewarded();
    void onVideoClosed();
    void onVideoShowFailed(const std::string& error);
    void deliver(RewardedAdResult result);
    void onImpression(const AdImpression* impression);

    static inline PerRun<Ref<AdManager>> live;

    bool isLoadingBanner = false;
    bool bannerSuccFlag = false;
    // The banner was asked for before it had loaded.
    bool canShowBannerFlag = false;
    RoutineHandle keepingBannerHidden;
    bool isLoadingInter = false;
    bool interSuccFlag = false;
    bool isAdOnScreen = false;
    bool bVideoRewardOk = false;
    bool bVideoClosed = false;
    ADPlacementReward rewardPlacement = ADPlacementReward::AdEnergy;
    Callback<RewardedAdResult> _rewardCall;
};
