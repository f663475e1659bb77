#pragma once

#include <functional>
#include <optional>
#include <string>

#include "enums/BagType.h"
#include "enums/BattleType.h"
#include "enums/MyItemType.h"

// What the reports ask of the game above them. App installs these at start-up.
struct AnalyticsHooks {
    // The board being played: its kind, whether it is a gold-black one, and the energy that it uses.
    struct Board {
        BattleType type = BattleType::battle;
        bool isGoldBlack = false;
        MyItemType energy = MyItemType::Energy;
    };
    std::function<std::optional<Board>()> boardPlayed = [] { return std::nullopt; };
    // "Store" while the store shows and "Home" at home; nothing elsewhere.
    std::function<std::optional<std::string>()> panelShown = [] { return std::nullopt; };
    // Whether the board's layer is the one shown.
    std::function<bool()> onBoardLayer = [] { return false; };
    std::function<int()> vipLevel = [] { return 0; };
    // The bag's open slots, and all that it may have.
    std::function<int(BagType)> bagSlotsOpen = [](BagType) { return 0; };
    std::function<int(BagType)> bagSlotsMost = [](BagType) { return 0; };
    // The tower level being climbed.
    std::function<int()> towerLevel = [] { return 0; };

    static AnalyticsHooks& installed();
};
