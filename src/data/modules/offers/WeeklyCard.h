#pragma once

#include "data/records/WeeklyCardRewardRecord.h"
#include "data/store/Saved.h"
#include "enums/MyItemType.h"

namespace DataCenter {

// Every key is the number of the card's item kind. Times are local stamps.
class IWeeklyCard : public AbsDataModel {
public:
    SavedMap<int, WeeklyCardRewardRecord> WeeklyCardRewardRecordDict{this, "weeklyCardRewardRecordDict", Save, Remote};
    SavedMap<int, int64_t> WeeklyCardBuyTimeDict{this, "weeklyCardBuyTimeDict", Save, Remote};
    SavedMap<int, int64_t> WeeklyCardEndTimeDict{this, "weeklyCardEndTimeDict", Save, Remote};
    // Which list of daily rewards applies.
    SavedMap<int, int> CurrentPeriodDict{this, "currentPeriodDict", Save, Remote};
    SavedMap<int, int> WeeklyBuyNumDict{this, "weeklyBuyNumDict", Save, Remote};
};

// The weekly cards.
class WeeklyCard final : public IWeeklyCard {
public:
    // Forgets a card that has run out, but for its period and how often it was bought.
    void ClearWeeklyTimeOutData(MyItemType kind);
    void ReceiveToDayWeeklyCardReward(MyItemType kind, int days, int rewardId);

    // -1 for a card that was never bought.
    int GetCurrentPeriod(MyItemType kind) const { return CurrentPeriodDict.valueOr(static_cast<int>(kind), -1); }
    // The period of the next activation. The last one repeats.
    int GetAddCurrentPerid(MyItemType kind) const;
    void AddBuyNum(MyItemType kind) { WeeklyBuyNumDict.Increase(static_cast<int>(kind), 1); }
    int GetBuyNum(MyItemType kind) const { return WeeklyBuyNumDict.valueOr(static_cast<int>(kind)); }
};

}  // namespace DataCenter
