#pragma once

#include <cstdint>
#include <vector>

enum class BattleType : int;
struct cfbt_battleArea;

// Questions about the table of boards and their schedules. A row that is not there comes back null.
class BoardTables {
public:
    static const cfbt_battleArea* getCfgById(int id);
    static const cfbt_battleArea* getCfg(BattleType battleType);
    // The first time board whose dates include now; the rotation does not count.
    static const cfbt_battleArea* GetCurrentTimeBattleArea();
    static std::vector<const cfbt_battleArea*> GetAllGoldBlackBattleArea();

    // The highest rotation slot among the time boards whose own dates are over; the least int when there is none.
    static int getTimeSceneReopenIdMax();
    static bool areDatesOver(const cfbt_battleArea& cfg);
    // Positive until the board's dates begin.
    static int64_t getStartSeconds(const cfbt_battleArea& cfg);
};
