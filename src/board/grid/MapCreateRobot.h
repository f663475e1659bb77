#pragma once

#include <memory>

#include "board/live/BattleEntityBase.h"
#include "config/queries/CfgProductUtils.h"

struct MapCreateData;
struct cfbt_mapCreate;

// Lets items appear on a board as time passes, up to a daily cap, and catches up the time it was away.
class MapCreateRobot : public BattleEntityBase {
public:
    // Nothing for a board that does not grow.
    static Ref<MapCreateRobot> tryAdd(const Ref<GBattle>& battle);

    // Grows for that many intervals.
    void refresh(int refreshCount);
    bool isRefreshFull() const;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { saveData(); }
    void onAppPause(bool paused) override;

private:
    void InitData();
    void SetTimer(int second);
    void CDTimer();
    void pauseTime(float seconds);
    // False when the board can take no more.
    bool grow(int productId, int count);
    void saveData();

    std::shared_ptr<MapCreateData> data;
    const cfbt_mapCreate* cfg = nullptr;
    CfgProductUtils::BornList candidates;
    // What is left of the running interval.
    int TotalSeconds = 0;
};
