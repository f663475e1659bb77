#include "data/DB.h"
#include "data/player/User.h"
#include "economy/ads/AdManager.h"
#include "shell/GameManager.h"

void GameManager::bannerShow() {
    // PENDING(economy): a player who has bought the removal of adverts gets no banner.
    if (AdManager::HasAd() && DB::User().Level.Get() >= *BannerStartLevel) AdManager::instance()->bannerShow();
}

void GameManager::bannerHide() {
    if (AdManager::HasAd()) AdManager::instance()->bannerDestroy();
}
