#pragma once

#include <memory>

#include "data/records/BattleAreaData.h"
#include "framework/singleton/GSingleton.h"

// Keeps the list of boards that the player can enter.
class BattleAreaManager : public GSingleton<BattleAreaManager> {
public:
    void setup() override {}

    // Null when no gold-black board is available.
    std::shared_ptr<BattleAreaData> getGoldBlackNewest();
};
