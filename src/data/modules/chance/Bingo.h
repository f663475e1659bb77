/*
 * Declares the stored state of the bingo card on top of the shared period-activity base. Bingo
 * itself adds no logic, so the rules for these values are applied by the code that uses them.
 */
#pragma once

#include "data/modules/chance/IPeriodActivity.h"
#include "data/records/ChanceRecords.h"

namespace DataCenter {

class IBingo : public IPeriodActivity {
public:
    // Gems spent since the last big reward.
    Saved<int> ConsumeDiamondNum{this, "consumeDiamondNum", Permanent, Local};
    // Nothing in this class sets the `ToDay` counters back when the day changes; it only stores
    // them.
    Saved<int> ToDayFreeResidueCount{this, "toDayFreeResidueCount", Permanent, Local};
    Saved<int> ToDayDiamondBuyCount{this, "toDayDiamondBuyCount", Permanent, Local};
    Saved<int> ToDayOpenCount{this, "toDayOpenCount", Permanent, Local};
    // The open boxes of the card.
    SavedMap<int, BingoReceivedRewardStruct> ReceivedRewardDict{this, "receivedRewardDict", Permanent, Local};
    // The quoted name is the key of the stored value, so renaming it would leave a player's saved
    // data behind under the old key.
    DBList<int> SpecialBoxList{this, "specialBoxList", Permanent, Local};
    Saved<int> ToDayCollectGoodsBuyCount{this, "toDayCollectGoodsBuyCount", Permanent, Local};
    Saved<int> OpenBingoPanelCount{this, "openBingoPanelCount", Permanent, Local};
    Saved<int> TotalBingoOpenCount{this, "totalBingoOpenCount", Permanent, Local};
    Saved<int> NextHitBigRewardDiamondNum{this, "nextHitBigRewardDiamondNum", Permanent, Local};
    Saved<int> TotalDiamondConsumeCount{this, "totalDiamondConsumeCount", Permanent, Local};
    Saved<int> TodayResidueRefreshCount{this, "todayResidueRefreshCount", Permanent, Local};
    Saved<int> TodayRefreshCount{this, "todayRefreshCount", Permanent, Local};
    Saved<int> PeriodFreeOpenCount{this, "periodFreeOpenCount", Permanent, Local};
};

// The bingo card.
class Bingo final : public IBingo {};

}  // namespace DataCenter
