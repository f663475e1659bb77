#pragma once

// Downloads the pictures of the tower's levels in the background, one level after the other.
class TowerBattleAllResLoader {
public:
    // Does nothing while a chain of levels is running, unless it is that chain going on.
    static void StartLoad(int level, bool isContinueLoad = false);
};
