#pragma once

#include <string>

#include "data/store/Saved.h"

namespace DataCenter {

class IPass : public AbsDataModel {
public:
    // The total experience of older saves, until it is converted.
    Saved<int> Exp{this, "exp", Save, Remote};
    // Whether the reward of each level was claimed.
    DBList<bool> FreePassReward{this, "freePassReward", Save, Remote};
    DBList<bool> PaidPassReward{this, "paidPassReward", Save, Remote};
    // The pop has not been opened in this period.
    Saved<bool> IsFirst{this, "isFirst", Save, Remote, true};
    Saved<int> PeriodId{this, "periodId", Save, Remote};
    // A local stamp, or 0 between periods.
    Saved<int64_t> EndTime{this, "endTime", Save, Remote};
    // The period is over and has not been closed yet.
    Saved<bool> HasEndPop{this, "hasEndPop", Save, Remote};
    SavedMap<std::string, std::string> BuyRewardRecord{this, "buyRewardRecord", Save, Remote};
    // The pop has never been queued at start-up.
    Saved<bool> IsFirstTime{this, "isFirstTime", Save, Remote, true};
    Saved<int64_t> StartTime{this, "startTime", Save, Remote};
    // The periods that were bought.
    DBList<int> BuyRecord{this, "buyRecord", Save, Remote};
    Saved<int> ExpNow{this, "expNow", Save, Remote};
    Saved<int> LevelNow{this, "levelNow", Save, Remote};
};

// The gold pass.
class Pass final : public IPass {
public:
    bool isBuy() const { return BuyRecord.Contains(PeriodId); }
    void setBuy() { BuyRecord.AddOnce(PeriodId); }
    // Whether a level's reward was claimed. The list grows to hold the index.
    bool isFreeReward(int index);
    bool isPaidReward(int index);

    void ReadLocalData() override;
};

}  // namespace DataCenter
