#pragma once

#include "data/modules/chance/IPeriodActivity.h"

namespace DataCenter {

class IWishing : public IPeriodActivity {
public:
    Saved<int> WishingTotalCount{this, "wishingTotalCount", Permanent, Local};
    Saved<int> TodayGemsExchangeCount{this, "todayGemsExchangeCount", Permanent, Local};
    // How often the meter was filled in this period.
    Saved<int> WishingFullIndex{this, "wishingFullIndex", Permanent, Local};
    Saved<int> CoinWishingCount{this, "coinWishingCount", Permanent, Local};
    Saved<int> TotalWishingChooseOpenCount{this, "totalWishingChooseOpenCount", Permanent, Local};
    Saved<int> CurrentPeriodWishCount{this, "currentPeriodWishCount", Permanent, Local};
};

// The wishing pool.
class Wishing final : public IWishing {};

}  // namespace DataCenter
