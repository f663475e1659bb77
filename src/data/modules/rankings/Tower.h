#pragma once

#include <memory>

#include "data/records/RankingRecords.h"
#include "data/records/TowerData.h"
#include "data/store/Saved.h"

struct cf_towerRoom;

namespace DataCenter {

class ITower : public AbsDataModel {
public:
    // Free runs left today.
    Saved<int> DayPlayCount{this, "dayPlayCount", Save, Remote};
    Saved<int> DayOfYear{this, "dayOfYear", Save, Remote};
    Saved<int> DayPlayCountByGems{this, "dayPlayCountByGems", Save, Remote};
    Saved<int> DayPlayCountByAd{this, "dayPlayCountByAd", Save, Remote};
    // Holds one record; see `GetData`.
    DBList<std::shared_ptr<TowerData>> Data{this, "data", Save, Remote};
    DBList<std::shared_ptr<AIDataBase>> AiData{this, "aiData", Save, Remote};
    // The room being built, and the builds done in it.
    Saved<int> RoomId{this, "roomId", Save, Remote, 1};
    Saved<int> RoomStep{this, "roomStep", Save, Remote};
    DBList<int> RoomFinish{this, "roomFinish", Save, Remote};
    // The numbers of the level boards that have been downloaded.
    DBList<int> DownLoadLevels{this, "downLoadLevels", Permanent, Local};
    // Runs started today, for analytics.
    Saved<int> TrackDayPlayCount{this, "trackDayPlayCount", Permanent, Local};
    Saved<bool> PreparePop{this, "preparePop", Permanent, Local};
};

// The tower challenge and its rooms.
class Tower final : public ITower {
public:
    std::shared_ptr<TowerData> GetData();
    void SaveData() { Data.Save(); }

    // Gives the day's runs, on a new day or when forced.
    void checkNewDay(bool isForce = false);
    // Records one build. The one after `maxStep` builds completes the room.
    void roomStepFinish(const cf_towerRoom& cfg);
    // Moves on from a completed room, when the table has since gained another.
    void roomMaxCheck();
};

}  // namespace DataCenter
