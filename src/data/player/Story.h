#pragma once

#include <vector>

#include "data/store/Saved.h"
#include "enums/BattleType.h"

namespace DataCenter {

class IStory : public AbsDataModel {
public:
    DBList<int> FinishChpter{this, "finishChpter", Save, Remote};
    // The biographies that have been read; those still unread are in `UnlockNewBiography`.
    DBList<int> UnlockBiography{this, "unlockBiography", Save, Remote};
    DBList<int> UnlockRoles{this, "unlockRoles", Save, Remote};
    DBList<int> UnlockNewBiography{this, "unlockNewBiography", Save, Remote};
    // Each board's running chapter, or 0, and the dialogs that are left of it.
    SavedMap<BattleType, int> SaveChapterId{this, "saveChapterId", Save, Remote};
    SavedMap<BattleType, std::vector<int>> SaveDialogs{this, "saveDialogs", Save, Remote};
};

// The customers' stories and the role book.
class Story final : public IStory {
public:
    int GetSaveChapterId(BattleType battleType) { return SaveChapterId.Edit().getOrAdd(battleType); }
    std::vector<int>& GetSaveDialogs(BattleType battleType) { return SaveDialogs.GetOrCreate(battleType); }
    void addDialog(BattleType battleType, int id);
    void delDialog(BattleType battleType, int id);
    void clearBattleDatas(BattleType battleType);

    void ReadLocalData() override;
};

}  // namespace DataCenter
