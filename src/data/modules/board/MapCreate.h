/*
 * Hands out the growth record of a board and drops it on request.
 */
#pragma once

#include <memory>

#include "data/records/MapCreateData.h"
#include "data/store/Saved.h"
#include "enums/BattleType.h"

namespace DataCenter {

class IMapCreate : public AbsDataModel {
public:
    SavedMap<BattleType, std::shared_ptr<MapCreateData>> Datas{this, "datas", Save, Remote};
};

// The growth of each board.
class MapCreate final : public IMapCreate {
public:
    std::shared_ptr<MapCreateData> getData(BattleType battleType) { return Datas.GetOrCreate(battleType); }
    // Only the stored pointer becomes null; a caller that still holds the old record keeps it
    // alive.
    void clearData(BattleType battleType) { Datas.Set(battleType, nullptr); }
};

}  // namespace DataCenter
