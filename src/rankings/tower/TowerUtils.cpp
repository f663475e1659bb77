#include "rankings/tower/TowerUtils.h"

#include "config/DataCfg.h"
#include "config/rows/RankingRows.h"

int TowerUtils::MaxRoomId() {
    int highest = 0;
    for (const cf_towerRoom& room : DataCfg::cf_towerRooms()) highest = std::max(highest, room.id);
    return highest;
}
