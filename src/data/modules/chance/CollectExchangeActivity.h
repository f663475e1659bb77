/*
 * Keeps the saved state of the collect exchange for one period. Its counters and taken rows join
 * the period fields of the base class, so `resetForNewPeriod` puts them all back to their defaults
 * and saves them together.
 */
#pragma once

#include "data/modules/chance/IPeriodActivity.h"
#include "data/records/ChanceRecords.h"

namespace DataCenter {

class ICollectExchangeActivity : public IPeriodActivity {
public:
    // The rows that were taken.
    SavedMap<int, CollectExchangeRewardInfo> ReceivedRewardDict{this, "receivedRewardDict", Permanent, Local};
    Saved<int> OpenPanelCount{this, "openPanelCount", Permanent, Local};
    Saved<int> TotalExchangeCount{this, "totalExchangeCount", Permanent, Local};
    Saved<int> TodayResidueRefreshCount{this, "todayResidueRefreshCount", Permanent, Local};
    Saved<int> TodayRefreshCount{this, "todayRefreshCount", Permanent, Local};
};

// The collect exchange.
class CollectExchangeActivity final : public ICollectExchangeActivity {};

}  // namespace DataCenter
