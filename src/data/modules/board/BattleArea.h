#pragma once

#include <memory>

#include "data/records/BattleAreaData.h"
#include "data/store/Saved.h"

namespace DataCenter {

class IBattleArea : public AbsDataModel {
public:
    DBList<std::shared_ptr<BattleAreaData>> Datas{this, "datas", Save, Remote};
    // Every board that was ever available.
    DBList<BattleType> ShowBattles{this, "showBattles", Save, Remote};
    // The boards that have been announced.
    DBList<BattleType> ShowPopBattles{this, "showPopBattles", Permanent, Local};
    Saved<bool> HasNewRoomRed{this, "hasNewRoomRed", Permanent, Local};
    Saved<bool> HasNewBranchBattle{this, "hasNewBranchBattle", Permanent, Local};
    // The boards that have been downloaded and entered.
    DBList<BattleType> HasJoinBattles{this, "hasJoinBattles", Permanent, Local};
    DBList<int> MainBattleDownloadRoles{this, "mainBattleDownloadRoles", Permanent, Local};
    DBList<int> MainBattleDownloadProducts{this, "mainBattleDownloadProducts", Permanent, Local};
    // The slot of the rotation whose time board opens again.
    Saved<int> TimeReopenId{this, "timeReopenId", Save, Remote, 1};
    SavedMap<BattleType, int> ReopenCount{this, "reopenCount", Save, Remote};
};

// The boards that the player can enter.
class BattleArea final : public IBattleArea {
public:
    // These give null when there is no such board.
    std::shared_ptr<BattleAreaData> getData(BattleType battleType) const;
    std::shared_ptr<BattleAreaData> _getTimeScene(bool isReopen) const;

    // Moves the rotation on, past the time board that is running by its own dates.
    void addTimeReopenId();
    int getReopenCount(BattleType battleType) const { return ReopenCount.valueOr(battleType); }
    void addReopenCount(BattleType battleType) { ReopenCount.Increase(battleType, 1); }
};

}  // namespace DataCenter
