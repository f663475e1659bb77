#pragma once

#include "enums/ADPlacement.h"
#include "framework/singleton/Singleton.h"
#include "platform/core/OrderedMap.h"

// Counts the rewarded adverts that are left today. The day is the device's, and turns only at start-up and when the
// save is replaced.
class RewardAdsCounter : public Velmo::Singleton::Singleton<RewardAdsCounter> {
public:
    void Init();
    // Takes on the placements of that table of allowances, keeping today's counts for those that stay.
    void RefreshAds(const OrderedMap<int, int>& cfgAdsDict);

    // A placement without an allowance always has one left.
    int GetResidueAdCount(ADPlacementReward placement) const;
    int GetToDayResidueTotalAdCount() const;
    int GetWatchedAdCount(ADPlacementReward placement) const;
    void ConsumeAd(ADPlacementReward placement);
};
