/*
 * Runs the daily allowance and the room building of the tower. `checkNewDay` renews the day's
 * counters, `roomStepFinish` counts builds, closes a full room and emits the events, and
 * `roomMaxCheck` catches up when the table has grown.
 */
#include "data/modules/rankings/Tower.h"

#include "config/DataCfg.h"
#include "config/rows/RankingRows.h"
#include "data/SaveHooks.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"

namespace DataCenter {
namespace {

int lastRoomId() {
    int highest = 0;
    for (const cf_towerRoom& room : DataCfg::cf_towerRooms()) highest = std::max(highest, room.id);
    return highest;
}

}  // namespace

std::shared_ptr<TowerData> Tower::GetData() {
    if (Data->empty()) Data.Add(std::make_shared<TowerData>());
    return Data[0];
}

void Tower::checkNewDay(bool isForce) {
    const int today = GTimeServer::Now().dayOfYear();
    if (!isForce && today == DayOfYear) return;
    const cf_tower* week = SaveHooks::installed().towerWeek();
    DayOfYear = today;
    // Without a tower week there are no free runs.
    DayPlayCount = week ? week->dayPlayCount : 0;
    DayPlayCountByGems = 0;
    DayPlayCountByAd = 0;
    TrackDayPlayCount = 0;
}

void Tower::roomStepFinish(const cf_towerRoom& cfg) {
    // With `maxStep` 3, three builds raise `RoomStep` from 0 to 3, and the fourth takes the path
    // below.
    if (RoomStep < cfg.maxStep) {
        ++RoomStep;
        EEvent::ins().Emit(EEventName::TowerRoomStepFinish, false, cfg.id);
        return;
    }
    const int lastRoom = lastRoomId();
    // Read before `RoomId` moves, or finishing the room before the last would pass for finishing
    // the last.
    const bool wasLastRoom = RoomId == lastRoom;
    RoomFinish.Add(cfg.id);
    RoomId = std::min(RoomId + 1, lastRoom);
    RoomStep = 0;
    EEvent::ins().Emit(EEventName::TowerRoomStepFinish, true, cfg.id);
    if (!wasLastRoom) EEvent::ins().Emit(EEventName::TowerRoomNewBuild, RoomId.Get());
}

void Tower::roomMaxCheck() {
    if (!RoomFinish.Contains(RoomId) || RoomId >= lastRoomId()) return;
    ++RoomId;
    RoomStep = 0;
}

}  // namespace DataCenter
