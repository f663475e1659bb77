#pragma once

#include "enums/ADPlacement.h"
#include "platform/core/Callback.h"
#include "platform/core/DateTime.h"
#include "platform/core/PerRun.h"

// Whether an advert may show, and showing it: the rules that the features go through to reach `AdManager`.
class Ads {
public:
    // Follows the loading of the tables: the cool-down of interstitials starts, and the banner's level is read.
    static void init();

    // Whether this player gets banners at all, so that the board leaves room for one.
    static bool isBannerDue();
    static void bannerShow();
    static void bannerHide();
    static void bannerDestroy();
    // Shows one if the player's level, purchases and the cool-down allow.
    static void interstitialShow(ADPlacementInterstitial placement);
    // Whether today's allowance has one left. `rewardShow` does not ask.
    static bool IsCanShowRewardAd(ADPlacementReward placement);
    // `succCall` runs for an ad that was watched to its end, and `failCall` for any other outcome.
    static void rewardShow(ADPlacementReward placement, Callback<> succCall, Callback<> failCall = {});
    static void resetShowInterstitialTime(bool playSucc);
    static void deleyResetIsAdTakePause();

    // An ad has the screen, or had it a moment ago.
    static inline PerRun<bool> isAdTakePause;
    // The cool-down of interstitials counts from here.
    static inline PerRun<DateTime> showInterstitialTime;
    static inline PerRun<double> BannerStartLevel{2};
};
