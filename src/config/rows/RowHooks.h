#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "config/RewardData.h"
#include "platform/core/Callback.h"

enum class BattlePropertyType : int;
enum class BattleType : int;

// What the tables' rows ask of the save, of the board being played and of the rewards' rules. App installs these at
// start-up; until then a row hears that the player has nothing and plays no board.
struct RowHooks {
    // The kind and the scope of the board being played, or nothing when none is.
    struct Board {
        BattleType type;
        BattlePropertyType scope;
    };

    std::function<int()> playerLevel = [] { return 0; };
    std::function<int()> finishedRoomCount = [] { return 0; };
    std::function<bool(int roomId)> roomFinished = [](int) { return false; };
    std::function<int()> goldBlackScore = [] { return 0; };
    std::function<int()> gold = [] { return 0; };
    // Takes the gold away, and then calls back.
    std::function<void(int cost, Callback<> done)> spendGold = [](int, Callback<>) {};

    std::function<std::optional<Board>()> boardPlayed = [] { return std::nullopt; };
    // Whether the player has been to a side board.
    std::function<bool(BattleType)> sideBoardJoined = [](BattleType) { return false; };
    // The item lines that the player's generators on a board make.
    std::function<std::vector<int>(BattleType)> openLines = [](BattleType) { return std::vector<int>(); };

    // Reads "kind,count|..." and "item[,count]|..." as the rewards' rules do, leaving out what does not fit if asked.
    std::function<std::vector<RewardData>(std::string_view items, bool onlyFitEnergy)> rewardItems =
        [](std::string_view, bool) { return std::vector<RewardData>(); };
    std::function<std::vector<RewardData>(std::string_view products, bool onlyFitBoard)> rewardProducts =
        [](std::string_view, bool) { return std::vector<RewardData>(); };

    static RowHooks& installed();
};
