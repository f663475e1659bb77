/*
 * Keeps one quest record for each board and hands it out as a shared pointer, so a caller edits
 * what `GetData` returns and then calls `SaveData` for the same board.
 */
#pragma once

#include <memory>

#include "data/records/TaskEventData.h"
#include "data/store/Saved.h"

namespace DataCenter {

class ICreatorGet : public AbsDataModel {
public:
    SavedMap<BattleType, std::shared_ptr<CreatorGetData>> Datas{this, "datas", Save, Remote};
    // The quests that have been used.
    DBList<int> FinishIds{this, "finishIds", Save, Remote};
};

// The generator quest.
class CreatorGet final : public ICreatorGet {
public:
    std::shared_ptr<CreatorGetData> GetData(BattleType battleType) { return Datas.GetOrCreate(battleType); }
    void SaveData(BattleType battleType) { Datas.SaveEntry(battleType); }
};

}  // namespace DataCenter
