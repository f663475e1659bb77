#pragma once

#include <vector>

#include "data/store/Saved.h"
#include "enums/BattleType.h"

namespace DataCenter {

class IRepo : public AbsDataModel {
public:
    SavedMap<BattleType, std::vector<int>> RecordDatas{this, "recordDatas", Save, Remote};
};

// The sold generators that each board can buy back, oldest first.
class Repo final : public IRepo {
public:
    std::vector<int>& GetRecordDatas(BattleType battleType) { return RecordDatas.GetOrCreate(battleType); }
};

}  // namespace DataCenter
