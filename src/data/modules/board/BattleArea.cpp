/*
 * Searches the list of enterable boards and moves the time-board rotation on. Both lookups scan
 * `Datas` from the front, and addTimeReopenId asks _getTimeScene which slot is already running.
 */
#include "data/modules/board/BattleArea.h"

#include "config/DataCfg.h"
#include "config/queries/BoardTables.h"
#include "config/rows/BoardRows.h"

namespace DataCenter {

std::shared_ptr<BattleAreaData> BattleArea::getData(BattleType battleType) const {
    const auto found = std::ranges::find(Datas, battleType, &BattleAreaData::battleType);
    return found == Datas.end() ? nullptr : *found;
}

std::shared_ptr<BattleAreaData> BattleArea::_getTimeScene(bool isReopen) const {
    for (const auto& area : Datas) {
        const cfbt_battleArea* row = DataCfg::cfbt_battleAreas().find(area->battleType);
        const bool isTimeBoard = row && row->battlePropertyType == BattlePropertyType::Time;
        if (isTimeBoard && area->_isTimeSceneReopen == isReopen) return area;
    }
    return nullptr;
}

void BattleArea::addTimeReopenId() {
    int next = TimeReopenId + 1;
    // With slot 2 stored and board 3 running, the result is 4; if the maximum is 3, that wraps to
    // 1.
    if (const auto running = _getTimeScene(false); running && running->id == next) ++next;
    TimeReopenId = next > BoardTables::getTimeSceneReopenIdMax() ? 1 : next;
}

}  // namespace DataCenter
