/*
 * Walks through the tower levels from a given number upwards, fetching each one's item icons and
 * then its scenery. `StartLoad` hands `loadLevel` a callback that starts the next level, and the
 * chain stops at the first number without a row. `isLoading` spans the chain and turns away a
 * second one. A level with failed files stays unrecorded but doesn't stop the chain.
 */
#include "board/predownload/TowerBattleAllResLoader.h"

#include "assets/download/LoadCounter.h"
#include "board/predownload/BoardFiles.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/rankings/Tower.h"
#include "platform/core/PerRun.h"

namespace {

PerRun<bool> isLoading;

// Requests all the files at once, and tells after the last one whether every one arrived.
void fetchGroup(const std::vector<std::string>& paths, Callback<bool> done) {
    // Without files no request would ever answer, so an empty group counts as complete right away.
    if (paths.empty()) return done(true);
    const auto counter = std::make_shared<LoadCounter>(true);
    // The full count is set before the first request, because a file already on the device answers
    // at once and could otherwise pass for the last one.
    counter->addLoadCount(static_cast<int>(paths.size()));
    for (const std::string& path : paths) {
        BoardFiles::fetch(path, [counter, done](bool success) {
            counter->finishOne(success);
            if (counter->isEnd()) done(counter->getSuccProgress() == 1);
        });
    }
}

std::vector<std::string> iconsOf(const cf_towerLevel& level) {
    const cfbt_battleArea* board = DataCfg::cfbt_battleAreas().find(level.battleType);
    return board ? BoardFiles::iconNames(BoardFiles::listedProducts(*board)) : std::vector<std::string>();
}

std::vector<std::string> sceneryOf(const cf_towerLevel& level) {
    std::vector<std::string> paths;
    for (const std::string& name : {level.mapRes, level.bgRes}) {
        if (!name.empty()) paths.push_back(name + ".png");
    }
    return paths;
}

void loadLevel(const cf_towerLevel& level, Callback<> done) {
    const int battleType = static_cast<int>(level.battleType);
    if (DB::Tower().DownLoadLevels.Contains(battleType)) return done();
    fetchGroup(iconsOf(level), [scenery = sceneryOf(level), battleType, done](bool hasIcons) {
        fetchGroup(scenery, [hasIcons, battleType, done](bool hasScenery) {
            if (hasIcons && hasScenery) DB::Tower().DownLoadLevels.AddOnce(battleType);
            done();
        });
    });
}

}  // namespace

// With rows up to 6, a start at 5 loads 5 and 6; 7 has no row, which clears `isLoading` so that a
// new chain can start.
void TowerBattleAllResLoader::StartLoad(int level, bool isContinueLoad) {
    if (*isLoading && !isContinueLoad) return;
    const cf_towerLevel* row = DataCfg::cf_towerLevels().find(level);
    *isLoading = row != nullptr;
    if (!row) return Log::info("TowerBattleAllResLoader all end");
    loadLevel(*row, [level] { StartLoad(level + 1, true); });
}
