#pragma once

#include "platform/core/OrderedMap.h"

class ProductManager;
struct cfbt_levelExp;

// Compares what the player's past levels should have given with what was recorded, and gives out what is missing.
class LevelCompensation {
public:
    explicit LevelCompensation(ProductManager& mainBoardItems) : mainBoardItems(mainBoardItems) {}

    // True when anything was given.
    bool run();

private:
    using Counts = OrderedMap<int, int>;

    void checkItems(const cfbt_levelExp& row);
    void checkReward(int level, const cfbt_levelExp& row);
    static bool reportDifferences(int level, const Counts& configured, const Counts& recorded);
    void reissue(int id, int count);
    void giveOnDesk(int id, int count);

    ProductManager& mainBoardItems;
    // Over all levels, so that a surplus on one makes up for a shortfall on another.
    Counts missing;
    bool gaveAny = false;
};
