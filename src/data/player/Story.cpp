/*
 * Keeps the running chapter and remaining dialogs of each board, and brings the single story of an
 * old save over to the main board when loading.
 */
#include "data/player/Story.h"

#include "data/store/AssembleDB.h"
#include "platform/core/Lists.h"

namespace DataCenter {

void Story::addDialog(BattleType battleType, int id) {
    // This is a reference into the stored map, so the new dialog needs the `SaveEntry` below to be
    // written.
    GetSaveDialogs(battleType).push_back(id);
    SaveDialogs.SaveEntry(battleType);
}

void Story::delDialog(BattleType battleType, int id) {
    std::vector<int>& dialogs = GetSaveDialogs(battleType);
    lists::eraseFirst(dialogs, id);
    SaveDialogs.SaveEntry(battleType);
}

void Story::clearBattleDatas(BattleType battleType) {
    // The entries are emptied, not removed: `ReadLocalData` takes a missing main board entry for
    // an old save and would bring the old story back.
    SaveChapterId.Set(battleType, 0);
    SaveDialogs.Set(battleType, {});
}

// Older versions had one story, that of the main board.
void Story::ReadLocalData() {
    constexpr BattleType main = BattleType::battle;
    if (!SaveChapterId.contains(main)) {
        if (const int chapter = Asse->Read<int>("chapterId"); chapter > 0) SaveChapterId.Set(main, chapter);
    }
    if (!SaveDialogs.contains(main)) {
        if (auto dialogs = Asse->ReadJson<std::vector<int>>("dialogs", "Story.dialogs : ")) {
            SaveDialogs.Set(main, std::move(*dialogs));
        }
    }
}

}  // namespace DataCenter
