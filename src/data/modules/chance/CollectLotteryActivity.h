/*
 * Keeps the saved state of the collect lottery for one period: the cells on show, the last prize
 * won on each cell, and the counters that go with them. The fields are `Permanent` and `Local`,
 * like those of the base class, whose `resetForNewPeriod` clears both sets together.
 */
#pragma once

#include "config/rows/Prizes.h"
#include "data/modules/chance/IPeriodActivity.h"
#include "data/records/ChanceRecords.h"

namespace DataCenter {

// Fields reach the base class through the `this` they are built with, so one added here joins the
// reset without further code.
class ICollectLotteryActivity : public IPeriodActivity {
public:
    // Counts over the whole period, despite its name.
    Saved<int> ToDayDiamondBuyCount{this, "toDayDiamondBuyCount", Permanent, Local};
    Saved<int> ToDayLotteryCount{this, "toDayLotteryCount", Permanent, Local};
    // The last prize won on each cell.
    SavedMap<int, CollectLotteryRewardInfo> ReceivedRewardDict{this, "receivedRewardDict", Permanent, Local};
    Saved<int> ToDayCollectGoodsBuyCount{this, "toDayCollectGoodsBuyCount", Permanent, Local};
    Saved<int> OpenPanelCount{this, "openPanelCount", Permanent, Local};
    Saved<int> TotalLotteryCount{this, "totalLotteryCount", Permanent, Local};
    Saved<int> TotalDiamondConsumeCount{this, "totalDiamondConsumeCount", Permanent, Local};
    Saved<int> ToDayResidueRefreshCount{this, "toDayResidueRefreshCount", Permanent, Local};
    Saved<int> ToDayRefreshCount{this, "toDayRefreshCount", Permanent, Local};
    Saved<int> PeriodFreeOpenCount{this, "periodFreeOpenCount", Permanent, Local};
    // The cells on show.
    SavedMap<int, CollectLotteryInfo> CurrentRewardDict{this, "currentRewardDict", Permanent, Local};
};

// The collect lottery.
class CollectLotteryActivity final : public ICollectLotteryActivity {};

}  // namespace DataCenter
