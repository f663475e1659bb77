/*
 * Keeps the daily allowance of rewarded ads in the save, as one total and one count for each
 * placement. `Init` either starts a new day from the VIP tier's table or fits the saved counts to
 * that table. `ConsumeAd` then lowers the counts that the getters read.
 */
#include "economy/ads/RewardAdsCounter.h"

#include "data/DB.h"
#include "data/player/Ads.h"
#include "economy/vip/VipManager.h"
#include "framework/events/EEvent.h"
#include "framework/time/DateTimeExtend.h"
#include "framework/time/GTimeUtils.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* VIPADTag = "VIPAd";

// The allowances decide which keys exist, the kept counts which values survive. Kept {1: 2, 3: 0}
// with allowances {1: 5, 4: 3} gives {1: 2, 4: 3}.
OrderedMap<int, int> keptOrAllowed(const OrderedMap<int, int>& kept, OrderedMap<int, int> allowances) {
    for (auto& [placement, count] : allowances) count = kept.valueOr(placement, count);
    return allowances;
}

}  // namespace

void RewardAdsCounter::Init() {
    // A deleted account leaves no allowance behind, and a new save needs today's.
    EEvent::ins().On(EEventName::LoginOrDeleteAccount, {this, &RewardAdsCounter::Init});
    DataCenter::Ads& ads = DB::Ads();
    const VipManager& tier = VipManager::Instance();
    const int64_t today = DateTimeExtend::TotalDays(GTimeUtils::deviceNow());
    // A device clock set back also lands here, so the counts are not refilled until its day passes
    // the saved one.
    if (ads.RewardAdsRefreshDate >= today) return RefreshAds(tier.GetRewardAdDict());

    ads.ToDayResidueTotalAdCount = tier.ToDayTotalAdCount();
    ads.RewardAdsRefreshDate = today;
    ads.ResidueAdsCountDict = ads.TodayMaxAdsCountDict = tier.GetRewardAdDict();
}

void RewardAdsCounter::RefreshAds(const OrderedMap<int, int>& cfgAdsDict) {
    DataCenter::Ads& ads = DB::Ads();
    ads.ResidueAdsCountDict = keptOrAllowed(ads.ResidueAdsCountDict, cfgAdsDict);
    // The day's maximum is kept like the remainder, so their difference stays the number watched.
    // An allowance raised from 3 to 5 counts from the next new day.
    ads.TodayMaxAdsCountDict = keptOrAllowed(ads.TodayMaxAdsCountDict, cfgAdsDict);
}

int RewardAdsCounter::GetResidueAdCount(ADPlacementReward placement) const {
    const int left = DB::Ads().ResidueAdsCountDict.valueOr(static_cast<int>(placement), 1);
    Log::debug("{} {}: {} left", VIPADTag, placement, left);
    return left;
}

int RewardAdsCounter::GetToDayResidueTotalAdCount() const {
    return DB::Ads().ToDayResidueTotalAdCount;
}

int RewardAdsCounter::GetWatchedAdCount(ADPlacementReward placement) const {
    const int* most = DB::Ads().TodayMaxAdsCountDict.find(static_cast<int>(placement));
    const int* left = DB::Ads().ResidueAdsCountDict.find(static_cast<int>(placement));
    return most && left ? *most - *left : 0;
}

void RewardAdsCounter::ConsumeAd(ADPlacementReward placement) {
    // An ad for `GetLimitedEnergy` is charged to the count of `AdEnergy`.
    if (placement == ADPlacementReward::GetLimitedEnergy) placement = ADPlacementReward::AdEnergy;
    DataCenter::Ads& ads = DB::Ads();
    --ads.ToDayResidueTotalAdCount;
    const int key = static_cast<int>(placement);
    // A placement without an entry uses up only the day's total.
    if (ads.ResidueAdsCountDict.contains(key)) ads.ResidueAdsCountDict.Increase(key, -1);
}
