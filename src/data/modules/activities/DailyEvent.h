#pragma once

#include <memory>

#include "data/records/TaskEventData.h"
#include "data/store/Saved.h"

namespace DataCenter {

class IDailyEvent : public AbsDataModel {
public:
    SavedMap<BattleType, std::shared_ptr<DailyEventData>> Datas{this, "datas", Save, Remote};
};

// The daily event of each board.
class DailyEvent final : public IDailyEvent {
public:
    // A new record stays in memory until the board's next save.
    std::shared_ptr<DailyEventData> GetData(BattleType battleType);
    void SaveData(BattleType battleType) { Datas.SaveEntry(battleType); }
    // Sends the last prize by mail if the player forgot to take it. The caller must then replace or reset the record.
    void CheckFinallyReward(BattleType battleType);
    // Ends the board's event and removes its tasks.
    void ClearData(BattleType battleType);
};

}  // namespace DataCenter
