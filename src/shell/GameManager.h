#pragma once

#include "config/enums/ADPlacement.h"
#include "platform/core/Callback.h"
#include "platform/core/DateTime.h"
#include "platform/core/PerRun.h"

// Entry points that the whole game shares.
class GameManager {
public:
    // Follows the loading of the tables.
    static void init();

    // -1 while there is no level table.
    static int MaxLevel();
    // `pro` is the player's stars as a share of those that the level needs.
    static bool canLevelUp(float& pro);
    static bool canLevelUp();
    // Set while the level-up dialog is held back behind another screen.
    static inline PerRun<bool> hasLevelUpPop;

    // Blocks the screen for that long at most. While it is open, a further call's `endCall` is dropped.
    static void OpenWaiting(float closeTime, Callback<> endCall = {});
    static void CloseWaiting();

    // These hand an address to the system.
    static void DoGoStore(bool isRateScore = false);
    static void SendMail();
    static void ShowPrivacy();
    static void ShowTermsOfUse();

    // Adverts. The bodies are in economy/ads/.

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
