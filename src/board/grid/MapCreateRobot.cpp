/*
 * Grows items on a board at fixed intervals and stores when the next one is due. start(),
 * onEnable() and the return from a pause go through InitData(), which catches up the intervals
 * that passed and sets the timer that CDTimer() counts down. Both call refresh(), which rolls for
 * the candidates and has grow() place the winners. SetTimer() must come after that growth, because
 * it stops the tick once the daily cap is reached.
 */
#include "board/grid/MapCreateRobot.h"

#include "board/grid/MapSearchManager.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/save/BattleDataSaveRobot.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "data/modules/board/MapCreate.h"
#include "economy/energy/EnergeTime.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"
#include "framework/utils/ListExtend.h"

COMPONENT(MapCreateRobot);

namespace {

constexpr int mostIntervalsCaughtUp = 100;

}  // namespace

Ref<MapCreateRobot> MapCreateRobot::tryAdd(const Ref<GBattle>& battle) {
    const cfbt_mapCreate* cfg = DataCfg::cfbt_mapCreates().find(battle->battleType());
    if (!cfg) return nullptr;
    const auto robot = battle->rootTrans()->add<MapCreateRobot>();
    robot->setHolder(battle);
    robot->cfg = cfg;
    return robot;
}

void MapCreateRobot::start() {
    GTimer::ins().onPauseResume.add({this, &MapCreateRobot::pauseTime});
    candidates = CfgProductUtils::getCreateProductBornDatas2(cfg->createProducts);
    InitData();
}

void MapCreateRobot::onEnable() {
    const bool hasStarted = data != nullptr;
    if (hasStarted) InitData();
}

void MapCreateRobot::onDisable() {
    GTimer::ins().removeTick({this, &MapCreateRobot::CDTimer});
}

void MapCreateRobot::onAppPause(bool paused) {
    if (paused) saveData();
}

void MapCreateRobot::pauseTime(float seconds) {
    if (seconds > 0 && isRunning()) InitData();
}

bool MapCreateRobot::isRefreshFull() const {
    return data->dayExtendTileCount >= cfg->dayMaxExtendTileCount;
}

void MapCreateRobot::InitData() {
    data = DB::MapCreate().getData(battle->battleType());
    const int today = GTimeServer::Now().dayOfYear();
    // A new day clears the count before isRefreshFull() is asked, or yesterday's cap would block
    // today's growth.
    if (std::exchange(data->dayOfYear, today) != today) data->dayExtendTileCount = 0;

    int second = 0;
    const int count = EnergeTime::getRefreshCount(data->nextRefreshTime, cfg->refreshSecond, second);
    if (count > 0 && !isRefreshFull()) refresh(std::min(count, mostIntervalsCaughtUp));
    Log::debug("MapCreateRobot second:{}", second);
    SetTimer(second);
}

void MapCreateRobot::SetTimer(int second) {
    // At the cap nothing ticks, and it takes an InitData() on another day to start again.
    const bool isIdle = isRefreshFull();
    TotalSeconds = isIdle ? 0 : second;
    data->nextRefreshTime = isIdle ? 0 : GTimeServer::GetLocalTimeStamp() + second;
    GTimer::ins().removeTick({this, &MapCreateRobot::CDTimer});
    if (!isIdle) GTimer::ins().addTick({this, &MapCreateRobot::CDTimer}, 1, "MapCreateRobot tick ");
    saveData();
}

void MapCreateRobot::CDTimer() {
    if (--TotalSeconds > 0) return;
    refresh(1);
    SetTimer(cfg->refreshSecond);
}

void MapCreateRobot::refresh(int refreshCount) {
    Log::debug("MapCreateRobot refresh: {}", refreshCount);
    const int grownBefore = data->dayExtendTileCount;
    // The budget limits winning rolls, not items: 3 intervals with an onceCreateMaxCount of 2
    // allow 6 wins, and an onceCreateCount of 2 makes up to 12 items of them. Candidates early in
    // the list draw on it first.
    int budget = refreshCount * cfg->onceCreateMaxCount;
    for (size_t i = 0; i < candidates.datas.size(); ++i) {
        int count = 0;
        for (int roll = 0; roll < refreshCount && budget > 0; ++roll) {
            // Weights are chances in 100 here, rolled for each candidate on its own: a weight of
            // 30 wins when the roll is below 30.
            if (Random::shared().range(0, 100) >= candidates.weights.at(i)) continue;
            count += cfg->onceCreateCount;
            --budget;
        }
        if (count > 0 && !grow(candidates.datas[i].id, count)) break;
    }
    // The new items and the count that says they have come are written together, so that a crash neither loses
    // them nor lets them grow again.
    if (data->dayExtendTileCount == grownBefore) return;
    battle->battleDataSaveRobot()->save();
    saveData();
}

bool MapCreateRobot::grow(int productId, int count) {
    auto [beside, others] = battle->mapSearchManager()->findAllEmptyTilesAndBlockNeighbor(productId);
    Log::debug("emptyTiles: {} blockNeighbor: {}", others.size(), beside.size());
    for (; count > 0; --count) {
        // The last free tile is the player's.
        if (beside.size() + others.size() < 2) return false;
        ++data->dayExtendTileCount;
        // Tiles from beside go first, and a popped tile leaves its list, so the next item gets
        // another.
        battle->productManager()->createOriginalMap(productId,
                                                    ListExtend::RandomPopFast(beside.empty() ? others : beside));
        // The cap is tested after each item, so callers must not start on a full board, or one
        // more would appear.
        if (isRefreshFull()) return false;
    }
    return true;
}

// The record is changed in place, so one that the save no longer holds is not brought back.
void MapCreateRobot::saveData() {
    if (data) DB::MapCreate().Datas.SaveEntry(battle->battleType());
}
