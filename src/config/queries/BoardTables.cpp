/*
 * Answers questions about the board table by scanning its rows or looking one up by key. Single
 * results are pointers to the table's own rows, or null when nothing fits. The date helpers
 * compare a row's openTime with the local server time.
 */
#include "config/queries/BoardTables.h"

#include <limits>

#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Log.h"

const cfbt_battleArea* BoardTables::getCfgById(int id) {
    const cfbt_battleArea* cfg = DataCfg::cfbt_battleAreas().find(static_cast<BattleType>(id));
    if (!cfg) Log::error("no this cfbt_battleArea id:{}", id);
    return cfg;
}

const cfbt_battleArea* BoardTables::getCfg(BattleType battleType) {
    // Compares the battleType inside the row, not the key that getCfgById uses.
    for (const auto& [key, cfg] : DataCfg::cfbt_battleAreas()) {
        if (cfg.battleType == battleType) return &cfg;
    }
    // Reward rooms are numbered like boards, but have none.
    if (battleType < BattleType::battleReward1001) Log::error("no this cfbt_battleArea BattleType:{}", battleType);
    return nullptr;
}

const cfbt_battleArea* BoardTables::GetCurrentTimeBattleArea() {
    for (const auto& [key, cfg] : DataCfg::cfbt_battleAreas()) {
        // The first unlocked timed board in table order wins. Finding none is not logged.
        if (cfg.battlePropertyType == BattlePropertyType::Time && cfg.JudgeUnlockCondition()) return &cfg;
    }
    return nullptr;
}

std::vector<const cfbt_battleArea*> BoardTables::GetAllGoldBlackBattleArea() {
    std::vector<const cfbt_battleArea*> boards;
    for (const auto& [key, cfg] : DataCfg::cfbt_battleAreas()) {
        if (cfg.battlePropertyType == BattlePropertyType::GoldBlack) boards.push_back(&cfg);
    }
    return boards;
}

int BoardTables::getTimeSceneReopenIdMax() {
    // This lowest int is also the result when no timed board is over. With ids 3 and 7 over and 9
    // still running, the result is 7.
    int highest = std::numeric_limits<int>::min();
    for (const auto& [key, cfg] : DataCfg::cfbt_battleAreas()) {
        if (cfg.battlePropertyType == BattlePropertyType::Time && areDatesOver(cfg)) {
            highest = std::max(highest, cfg.timeReopenUnlockId);
        }
    }
    return highest;
}

bool BoardTables::areDatesOver(const cfbt_battleArea& cfg) {
    // Strictly less, so the dates are not yet over in the very second of the timestamp.
    return GUtils::getTimestamp(cfg.openTime, true) < GTimeServer::GetLocalTimeStamp();
}

int64_t BoardTables::getStartSeconds(const cfbt_battleArea& cfg) {
    // The extra second keeps the result positive until the start has passed: for a start at 100 it
    // gives 11 at 90, 1 at 100 and 0 at 101.
    return GUtils::getTimestamp(cfg.openTime, false) - GTimeServer::GetLocalTimeStamp() + 1;
}
