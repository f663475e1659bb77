#pragma once

#include <string>

#include "data/records/DailyTaskConfigData.h"
#include "data/store/Saved.h"

namespace DataCenter {

// Dictionaries are keyed by `taskIndexKey`.
class IDailyTask : public AbsDataModel {
public:
    // The orders counted today.
    Saved<int> CompletedTaskCount{this, "completedTaskCount", Save, Remote};
    // The main board's order day for which the tasks were made, or 0.
    Saved<int> DayIndex{this, "dayIndex", Save, Remote};
    SavedMap<std::string, int> ReceivedRewardRecord{this, "receivedRewardRecord", Save, Remote};
    Saved<bool> IsReceivedOtherReward{this, "isReceivedOtherReward", Save, Remote};
    SavedMap<std::string, DailyTaskConfigData> CurrentDayTaskConfigData{this, "currentDayTaskConfigData", Save, Remote};
    // 1 when special orders count today, 0 when ordinary ones do.
    Saved<int> CurrentDayOrderType{this, "currentDayOrderType", Save, Remote};
};

// The daily order tasks.
class DailyTask final : public IDailyTask {
public:
    bool IsReceivedTaskReward(int taskIndex) const { return ReceivedRewardRecord.contains(taskIndexKey(taskIndex)); }
    void ReceivedTaskRewardByIndex(int taskIndex) { ReceivedRewardRecord.Set(taskIndexKey(taskIndex), 1); }
    void ResetAllReceivedRecord() { ReceivedRewardRecord.Clear(); }
};

}  // namespace DataCenter
