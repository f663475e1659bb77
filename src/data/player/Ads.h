#pragma once

#include "data/store/Saved.h"

namespace DataCenter {

class IAds : public AbsDataModel {
public:
    // By ad place, as is `TodayMaxAdsCountDict`.
    SavedMap<int, int> ResidueAdsCountDict{this, "residueAdsCountDict", Save, Local};
    // The day number of the last refill.
    Saved<int64_t> RewardAdsRefreshDate{this, "rewardAdsRefreshDate", Save, Local};
    Saved<int> ToDayResidueTotalAdCount{this, "toDayResidueTotalAdCount", Save, Local};
    SavedMap<int, int> TodayMaxAdsCountDict{this, "todayMaxAdsCountDict", Save, Local};
};

// Today's allowance of rewarded ads.
class Ads final : public IAds {};

}  // namespace DataCenter
