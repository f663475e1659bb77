/*
 * Keeps one generator gift record for each board, with the ids that are finished for good.
 * `GetData` hands out a shared record, creating it if absent.
 */
#pragma once

#include <memory>

#include "data/records/CreatorGiftData.h"
#include "data/store/Saved.h"
#include "enums/BattleType.h"

namespace DataCenter {

class ICreatorGift : public AbsDataModel {
public:
    SavedMap<BattleType, std::shared_ptr<CreatorGiftData>> Datas{this, "datas", Save, Remote};
    // The gifts that can never open again.
    DBList<int> FinishIds{this, "finishIds", Save, Remote};
    Saved<int64_t> Timestamp{this, "timestamp", Save, Remote};
};

// The generator gift.
class CreatorGift final : public ICreatorGift {
public:
    std::shared_ptr<CreatorGiftData> GetData(BattleType battleType) { return Datas.GetOrCreate(battleType); }
    // After changing a record from `GetData`, call this with the same board to store it.
    void SaveData(BattleType battleType) { Datas.SaveEntry(battleType); }
};

}  // namespace DataCenter
