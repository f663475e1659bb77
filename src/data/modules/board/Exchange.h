/*
 * Holds the exchange entries of each board next to the slot and refresh counters, and gives the
 * entries out for editing.
 */
#pragma once

#include <vector>

#include "data/records/ExchangeData.h"
#include "data/store/Saved.h"
#include "enums/BattleType.h"

namespace DataCenter {

class IExchange : public AbsDataModel {
public:
    SavedMap<BattleType, std::vector<ExchangeData>> Datas{this, "datas", Save, Remote};
    // Extra slots bought.
    Saved<int> BuySlot{this, "buySlot", Save, Remote};
    Saved<int> GemsRefreshDayCount{this, "gemsRefreshDayCount", Save, Remote};
    Saved<int64_t> LastAutoRefreshTime{this, "lastAutoRefreshTime", Save, Remote};
};

// The generator exchange of each board.
class Exchange final : public IExchange {
public:
    // This is a reference to the stored list, so adding entries changes the model directly and can
    // invalidate references to older entries.
    std::vector<ExchangeData>& GetDatas(BattleType battleType) { return Datas.GetOrCreate(battleType); }
};

}  // namespace DataCenter
