/*
 * Decides whether an ad may show and surrounds it with what the game needs: the board pauses, the
 * cool-down moves on, the allowance is used and the result is logged. Banners and interstitials
 * are checked against purchases and level here before `AdManager` is asked. `handScreenToAd` and
 * `takeScreenBack` form a pair around an ad on screen. For interstitials, the second half arrives
 * through `resetShowInterstitialTime`, which `AdManager` calls when the ad ends.
 */
#include "economy/ads/Ads.h"

#include "activities/tasks/TaskEventManager.h"
#include "board/live/GBattle.h"
#include "config/cf_const.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "economy/EconomyNews.h"
#include "economy/ads/AdManager.h"
#include "economy/ads/RewardAdsCounter.h"
#include "economy/vip/VipManager.h"
#include "enums/OrderType.h"
#include "enums/TaskEventType.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"
#include "offers/StoresMgr.h"
#include "offers/gifts/GiftManager.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"

namespace {

// Needs a test of its own: compared as seconds, -1 would count as a cool-down that has already
// passed.
constexpr int neverShowInterstitials = -1;

void pauseBoard(bool paused) {
    if (const Ref<GBattle> board = GBattle::ActiveBattle()) board->setPause(paused);
}

void clearAdTakePause() {
    *Ads::isAdTakePause = false;
}

void handScreenToAd() {
    // The clearing left over from an ad that has just ended would otherwise drop the flag in the
    // middle of this one.
    GTimer::ins().removeDelay(&clearAdTakePause);
    *Ads::isAdTakePause = true;
    pauseBoard(true);
}

void takeScreenBack() {
    pauseBoard(false);
    Ads::deleyResetIsAdTakePause();
}

bool isInterstitialDue() {
    // `showInterstitialTime` may lie in the future after a video. Set 60 seconds ahead with a
    // cool-down of 120, it allows the next interstitial after 180 seconds.
    const int coolDown = VipManager::Instance().CurrentLevel().interstitialAdCD;
    return cf_const::values().interHas && DB::User().Level >= cf_const::values().interstitialStartLevel &&
           coolDown != neverShowInterstitials &&
           (GTimeServer::Now() - *Ads::showInterstitialTime).totalSeconds() >= coolDown;
}

// A player who has just chosen to watch an ad is spared the next interstitial for longer.
void postponeInterstitials() {
    *Ads::showInterstitialTime = GTimeServer::Now().addSeconds(cf_const::values().rewardReduceInterCd);
}

void payForVideo(ADPlacementReward placement, const Callback<>& succCall) {
    postponeInterstitials();
    LogEvent::ins().UserAdd("AdsNum", 1);
    LogEvent::ins().Ads_Return(placement);
    // Counted before `succCall`, so a callback that reads the allowance sees this ad as used.
    RewardAdsCounter::Instance().ConsumeAd(placement);
    succCall();
    TaskEventManager::ins().check(TaskEventType::AdCount, 1, 0, MyItemType::INVALID, BattleType::anyBattle,
                                  OrderType::None);
}

}  // namespace

void Ads::init() {
    *showInterstitialTime = GTimeServer::Now();
    *BannerStartLevel = cf_const::values().bannerStartLevel;
}

bool Ads::isBannerDue() {
    return !StoresMgr::AdFree() && DB::User().Level.Get() >= *BannerStartLevel;
}

void Ads::bannerShow() {
    if (AdManager::HasAd() && isBannerDue()) AdManager::instance()->bannerShow();
}

void Ads::bannerHide() {
    // Hiding gives the banner up altogether, and `AdManager` then loads a fresh one in the
    // background.
    bannerDestroy();
}

void Ads::bannerDestroy() {
    if (AdManager::HasAd()) AdManager::instance()->bannerDestroy();
}

void Ads::interstitialShow(ADPlacementInterstitial placement) {
    if (!AdManager::HasAd() || StoresMgr::AdFree() || !isInterstitialDue()) return;
    AdManager::instance()->interstitialShow(placement, [](bool isPlaying) {
        if (!isPlaying) return;
        handScreenToAd();
        *showInterstitialTime = GTimeServer::Now();
        LogEvent::ins().UserAdd("AdsNum_Interstitial", 1);
    });
}

void Ads::resetShowInterstitialTime(bool playSucc) {
    *showInterstitialTime = GTimeServer::Now();
    // Runs for a failed show as well, since the board was paused when the ad was requested.
    takeScreenBack();
    if (playSucc) GiftManager::ins().PopAdsFreeGift();
}

void Ads::deleyResetIsAdTakePause() {
    constexpr float settleSeconds = 1;
    GTimer::ins().addDelay(&clearAdTakePause, settleSeconds, "reset isAdTakePause");
}

bool Ads::IsCanShowRewardAd(ADPlacementReward placement) {
    const RewardAdsCounter& counter = RewardAdsCounter::Instance();
    // Both limits must have something left: with 2 left for the placement but 0 for the day, the
    // answer is no.
    return counter.GetResidueAdCount(placement) > 0 && counter.GetToDayResidueTotalAdCount() > 0;
}

void Ads::rewardShow(ADPlacementReward placement, Callback<> succCall, Callback<> failCall) {
    if (!AdManager::HasAd()) {
        // Without an ad component the reward is granted at once, and neither the allowance nor the
        // task count changes.
        succCall();
        return postponeInterstitials();
    }
    // Must precede `handScreenToAd`, as the ad already playing still owns the pause.
    if (AdManager::HasScreen()) return failCall();

    handScreenToAd();
    LogEvent::ins().Ads_Click(placement);
    AdManager::instance()->rewardShow(placement, [placement, succCall, failCall](RewardedAdResult result) {
        // Comes first for every outcome, `noready` included, because the board was paused before
        // the video was requested. A late reward runs this callback again, so `payForVideo` can
        // follow a `failCall`.
        takeScreenBack();
        if (result == RewardedAdResult::succ) return payForVideo(placement, succCall);
        failCall();
        if (result == RewardedAdResult::noready) EconomyNews::raise({.kind = EconomyNews::Kind::AdNotReady});
    });
}
