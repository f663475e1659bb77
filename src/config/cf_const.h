#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Signal.h"

// The game's tunables: `cf_const::values().bagOpenLevel`. All values come from the table of this name.
// A `Cd` is in seconds, and a list of two numbers is a range. Where a price has a base, a `Delta` and a `Limit`,
// it rises by the delta with each purchase, up to the limit.
struct cf_const {
    static cf_const& values();
    // Loads the plain table with the user group's variant laid over it. It may be called again.
    static void Init();
    // Called after every load but the first, for those who derive something from the constants.
    static Signal<>& RefreshAction();

    bool hasInit = false;
    int refreshCount = 0;

    // Bag
    int FIELD(bagSlotMax);
    int FIELD(bagSlotStart);
    int FIELD(bagCreatorSlotMax);
    int FIELD(bagCreatorSlotStart);
    int FIELD(bagOpenLevel);

    // Energy
    int FIELD(energeMaxTimeRecover);  // energy stops refilling here
    int FIELD(energeRecoverTime);     // seconds per point
    int FIELD(energyGotByGem);
    int FIELD(energyGotByAd);
    int FIELD(clickEnergyPopGiftCountDay);
    int FIELD(FirstShopBuyEnergyGems);

    // Items and bubbles
    int FIELD(productCreatorSellUnlockLevel);
    int FIELD(bubbleProductByOrderStartLevel);
    float FIELD(bubbleProductPercentMin);
    std::string FIELD(productBubbleCd);            // "fraction,seconds|..."
    std::string FIELD(productBubbleProbability1);  // "fraction[,state_percent,...]|..."
    std::string FIELD(productBubbleProbability2);
    int FIELD(productBubbleProbabilityUse1Level);  // the last level of the first list
    int FIELD(productBubbleStartLevel);
    int FIELD(unlockBoxMax);  // chests unlocking at once
    int FIELD(productSellUnlockLevel);

    // Special, thief and extra orders, and event days
    int FIELD(orderSpecialShowLevel);
    int FIELD(orderSpecialDayCount);
    int FIELD(orderSpecialResetCost);
    int FIELD(orderSpecialResetMaxCost);
    int FIELD(orderSpecialResetAD);
    int FIELD(clearOrderStartLevel);
    int64_t FIELD(clearOrderCd);
    int FIELD(clearOrderShowCount);
    int FIELD(clearOrderMaxCountDay);
    std::vector<int> FIELD(thiefOrderStoleCount);
    std::vector<int> FIELD(thiefOrderStoleGolds);
    std::vector<int> FIELD(thiefOrderStoleGems);
    float FIELD(thiefOrderStoleProductPercent);
    float FIELD(newLinesOrderLevelLimitPercent);
    int FIELD(newLinesOrderStartLevel);
    int FIELD(productMaxOrderStartLevel);
    int FIELD(productMaxOrderDayCount);
    std::vector<int> FIELD(orderEventRandomDays);
    int FIELD(orderEventStartDay);
    int FIELD(productMaxOrderLineMinLevel);
    int FIELD(orderOtherGemBasicPrice);
    int FIELD(orderOtherGemPriceFactor);

    // Orders
    int FIELD(orderCanLeaveLevel);
    int FIELD(orderLeavePrice);
    int FIELD(orderMaxCount);  // shown at once
    int FIELD(orderProductRepeatMax);
    int FIELD(orderMaxPrice);
    int FIELD(orderMapProductCount);
    int FIELD(orderCdProductCount);

    // Stories
    int FIELD(storyRandomStartLevel);
    int FIELD(storyRandomCd);
    int FIELD(storyRoleEnouphCd);

    // Side boards
    int FIELD(newAreaMinLevel);
    int FIELD(goldBlackExchangeShopRefreshTime);  // days
    int FIELD(timeLimitBranchSceneOpenLevel);
    std::string FIELD(goldblackPlayGuideSteps);          // "page|page"
    std::string FIELD(goldblackPlayGuideStepsTipsLang);  // one text key for each page
    int FIELD(goldBlackBookOpenLevel);

    // Store, product shop and generator exchange
    int FIELD(storeOpenLevel);
    float FIELD(orderProductPremiumRateMin);  // percent
    float FIELD(orderProductPremiumRateMax);
    int FIELD(storeProductRefreshHour);  // of the day
    int FIELD(storeProductPerCount);
    int FIELD(storeProductGemDayCountRate);
    int FIELD(storeProductCount);
    int FIELD(storeProductOrderNeedCount);
    int FIELD(storeProductAdCount);
    int FIELD(storeProductGoldCount);
    float FIELD(storeProductAdLinePercentDown);
    float FIELD(storeProductGoldLinePercentUp);
    int FIELD(storeProductSlotGemsPriceRate);
    int FIELD(storeProductOrderLineCount);
    int FIELD(storeProductBuyMaxSlot);
    int FIELD(exchangeStartSlot);
    int FIELD(exchangeBuyMaxSlot);
    int FIELD(exchangeAutoRefreshCount);  // a day
    int FIELD(exchangePayRefreshCost);
    int FIELD(exchangeUnlockLevel);
    std::vector<int> FIELD(exchangePerLevelCost);
    std::vector<int> FIELD(exchangeTargetLevels);
    int FIELD(exchangeCountSameType);
    int FIELD(productCreatorRepoCost);
    int FIELD(vipAndroidStartPoint);

    // Ads
    int FIELD(bannerStartLevel);
    int FIELD(adOrderStartLevel);
    int FIELD(orderAdPercent);  // percent
    int FIELD(adSpeedTimeMin);  // seconds
    float FIELD(adSpeedTimeRate);
    int FIELD(rewardReduceInterCd);
    bool FIELD(productCanAdSpeedControl);
    bool FIELD(productCanAdPopControl);
    int FIELD(adProductMaxCountDay);
    int FIELD(orderAdRewardId);
    bool FIELD(interHas);  // whether interstitials play at all
    int FIELD(interstitialStartLevel);
    int FIELD(adDayPopCount);
    bool FIELD(interPlayInMerge);
    bool FIELD(interPlayInOrderFinish);
    bool FIELD(interPlayInBuilding);

    // Home, mail and prompts
    int FIELD(mergeOpenLevel);
    int FIELD(firstRateOpenLevel);
    int FIELD(secondRateOpenLevel);
    int FIELD(facebookFollowUsOpenLevel);
    int FIELD(facebookfFollowUsRewardId);
    int FIELD(localEmailTimeOutDays);
    int FIELD(mailOpenLevel);

    // Offers
    float FIELD(mergeGiftPercent);  // 0 turns the offer off
    int FIELD(mergeGiftCd);
    int FIELD(mergeGiftLevel);
    int FIELD(goldPigEnableLevel);
    std::string FIELD(goldPigGiftGear);  // "can be bought|full"
    int FIELD(orderGoldPigAnomunt);
    int FIELD(specialOrderGoldPigAnomunt);
    int FIELD(bagSlotsGiftPopCd);
    int FIELD(giftBranchPopCd);
    int FIELD(giftBranchUnlockCondition);
    int FIELD(weeklyCardOpenLevel);

    // Passes, daily tasks and daily events
    std::vector<int> FIELD(dailyTaskRandomCount);  // the upper end is left out
    std::vector<int> FIELD(dailyTaskRandomReward);
    std::vector<int> FIELD(dailyTaskRandomOtherReward);
    int FIELD(dailyTaskStartDay);
    int FIELD(dailyEventOpenLevel);
    int FIELD(dailyEventStartProbability);
    int FIELD(dailyEventAddProbability);
    int FIELD(passOpenLevel);

    // Bingo
    int FIELD(bingoEveryDayFreeCount);
    int FIELD(bingoBasicCollectGoodsConsume);
    int FIELD(bingoCollectGoodsConsumeMaxLimit);
    int FIELD(bingoCollectGoodsConsumeDelta);
    int FIELD(bingoInfallibleDiamondNum);
    bool FIELD(isOpenBingoEveryDayFreeCount);
    bool FIELD(isOpenBingoInfallible);
    bool FIELD(isOpenBingoDimaondAscending);
    int FIELD(BingoDimaondConsumeDelta);
    int FIELD(BingoDiamondBasicConsumeNum);
    int FIELD(BingoDiamondConsumeMaxLimit);
    int FIELD(BingoRefreshGemLimit);
    int FIELD(BingoTodayRefreshFreeCount);
    bool FIELD(isOpenBingoRefresh);
    int FIELD(BingoRefreshGemDelta);
    int FIELD(BingoRefreshBasicGemsConsume);
    int FIELD(BingoPeriodFreeOpenCount);
    int FIELD(bingoOpenLevel);

    // Lottery and exchange
    int FIELD(collectLotteryOpenLevel);
    int FIELD(collectLotteryRefreshGemLimit);
    int FIELD(collectLotteryRefreshGemDelta);
    bool FIELD(isOpenCollectLotteryRefresh);
    int FIELD(collectLotteryGemsConsumeBasic);
    int FIELD(collectLotteryGemsConsumeMaxLimit);
    int FIELD(collectLotteryGemsConsumeDelta);
    int FIELD(collectLotteryGoodsConsumeDelta);
    int FIELD(collectLotteryGoodsConsumeMaxLimit);
    int FIELD(collectLotteryGoodsConsumeBasic);
    int FIELD(collectLotteryRefreshBasicGemsConsume);
    int FIELD(collectLotteryPeriodFreeOpenCount);
    int FIELD(collectLotteryToDayRefreshFreeCount);
    int FIELD(collectExchangeOpenLevel);
    int FIELD(collectExchangeRefreshGemLimit);
    int FIELD(collectExchangeRefreshGemDelta);
    bool FIELD(isOpenCollectExchangeRefresh);
    int FIELD(collectExchangeTodayRefreshFreeCount);
    int FIELD(collectExchangeRefreshBasicGemsConsume);

    // Wishing pool and slot machine
    int FIELD(slotCellCount);
    bool FIELD(isHitWishingChooseClearWishingValue);
    bool FIELD(isTicketAddWishingValue);
    int FIELD(wishingValueDelta);
    bool FIELD(wishPoolUpLevelResetWishCount);
    int FIELD(wishTicketConsume);
    int FIELD(wishFixedRewardCount);
    int FIELD(wishChooseRewardCount);

    // Rankings and the tower
    int FIELD(activityRankingStarAICount);
    int FIELD(activityRankingStarGrading);
    int FIELD(activityRankingStarAIMaxRefresh);
    bool FIELD(isCollectRankingActivityClose);
    int FIELD(collectRankingUnlockLevel);
    int FIELD(towerPrepareMinLevel);
    int FIELD(towerStartBuffCost);

    // Keys of the table that no rule reads
    int FIELD(id);
    int FIELD(secondToGemsRate);
    int FIELD(orderRewardGoldEx);
    int FIELD(giftGear_And);
    int FIELD(giftGear_Ios);
    std::string FIELD(giftGearUpByBuyCount_And);
    std::string FIELD(giftGearUpByBuyCount_Ios);
    std::string FIELD(giftGearDownByTime_And);
    std::string FIELD(giftGearDownByTime_Ios);
    int FIELD(orderOthersAD);
    int FIELD(taskStarsFactor);
    int FIELD(allTasksCompletedStars);
    int FIELD(slotCountByDay);
    int FIELD(slotStartLevel);
    int FIELD(taskStartLevel);
    std::vector<int> FIELD(foodTowerStartCost);
    std::vector<int> FIELD(foodTowerRenascenceCost);
    bool FIELD(isFoodTowerClose);
    int FIELD(foodTowerUnlocklevel);
    int FIELD(foodTowerFreeDrawCount);
    int FIELD(foodTowerFreeRenascenceCount);
    int FIELD(foodTowerRewardLayerPerCount);
    int FIELD(decorationActivityAICount);
    int FIELD(decorationActivityCD);
    int FIELD(decorationActivityRoundTime);
    int FIELD(decorationActivityUnlockCondition);
    bool FIELD(isDecorationActivityClose);
    int FIELD(decorationActivityAIMaxRefresh);
    int FIELD(collectRankingAICount);
    int FIELD(collectRankingGrading);
    int FIELD(collectRankingAIMaxRefresh);
    int FIELD(levelChooseGiftReduceTimeByBuyCount);
    int FIELD(levelChooseGiftMinTime);
    int FIELD(levelChoseNoBuyIndexCycle);
    int FIELD(goldPassOverPayUnlockLevelLimit);
    float FIELD(goldPassGoldAddition);
    float FIELD(goldPassExpAddition);
    int FIELD(dailyTaskActivityUnlockLevel);
    int FIELD(orderAdItemRange);
    int FIELD(orderCanRewardCreatorLevel);
    int FIELD(productCreatorSellPrice);
    int FIELD(turnTableUnlockLevel);
    std::vector<int> FIELD(turnTableDiscounts);
    std::vector<int> FIELD(turnTableMultiples);
    std::vector<int> FIELD(turnTableActivityTime);
    int FIELD(turnTableAdDrawMaxCount);
    int FIELD(turnTableFreeDrawCount);
    int FIELD(turnTablePayDrawCost);
    float FIELD(orderLikeLineProductPercent);
    int FIELD(orderLikeLineProductCount);
    std::string FIELD(facebookfFollowUsReward);
    int FIELD(vipIosStartPoint);
    std::string FIELD(interCdInfo);
    int FIELD(storeProductAdRefreshDayCount);
    int FIELD(adEnergyCount);
};
