#pragma once

#include "config/enums/ActivityState.h"
#include "framework/singleton/GSingleton.h"

enum class BattleType : int;
enum class MyItemType : int;
struct cf_tower;
struct cf_towerLevel;

// Runs the weekly tower challenge.
class TowerManager : public GSingleton<TowerManager> {
public:
    // PENDING(rankings): choose the week's row
    void setup() override {}

    // PENDING(rankings): the row of the level being played
    const cf_towerLevel* getLevelCfg() const { return nullptr; }
    // PENDING(rankings): clear the tower board's items and orders
    void clearMapData(BattleType /*battleType*/) {}
    // PENDING(rankings): the orders that the level still needs
    int getNeedOrder() const { return 0; }
    // PENDING(rankings): count a served order, and end the level with its last
    void orderFinish() {}
    // PENDING(rankings): the share of the level's orders that has been served
    float getOrderProgress() const { return 0; }
    // How much of that buff the player has chosen; 0 for a kind that is no buff.
    int getBuffValue(MyItemType tp) const;

    // PENDING(rankings): the level of the current run
    int levelNow() const { return 1; }

    // The row of the running week.
    const cf_tower* cfg = nullptr;

    // PENDING(rankings): follow the tower's schedule
    ActivityState refresh(bool /*isClick*/) { return ActivityState::NoStart; }
};
