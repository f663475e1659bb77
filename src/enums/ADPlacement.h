#pragma once

#include "platform/core/Enum.h"

// Where a rewarded ad is offered. The names go to the ad service and to analytics.
// clang-format off
NAMED_ENUM(ADPlacementReward,
    GetLimitedEnergy = -1, AdEnergy = 0, FnishOrder = 1, OrderLeave = 2, ProductShopRefresh = 3, OrderReset = 4,
    GetSpecialOrder = 5, OutputRefresh = 6, BingoBuy = 7, CollectLotteryBuy = 8, BuyDecorate = 9, ShopBuyItem = 10,
    StoreAdExchangeGems = 11, AdItem = 12, Ad10Minute = 13, AdExchangeWishCoin = 14, TowerPlay = 15,
    TowerBuffRefresh = 16, Turntable = 17, ChuckThief = 18);
// clang-format on

// What an interstitial follows.
NAMED_ENUM(ADPlacementInterstitial, AdMergeItem = 0, AdOrderFinish = 1, AdBuilding = 2);
