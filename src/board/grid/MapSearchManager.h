#pragma once

#include <vector>

#include "board/live/BattleManagerBase.h"

class MapTile;

// Finds free tiles. The order of its answers decides where items land.
class MapSearchManager : public BattleManagerBase {
public:
    using BattleManagerBase::BattleManagerBase;
    using Tiles = std::vector<Ref<MapTile>>;

    // Enough rings to reach every tile.
    static constexpr int wholeBoard = 10;

    struct FreeTiles {
        Tiles blockNeighbor;
        Tiles others;
    };

    // The nearest first, from the first ring and any further one below `maxLayer`.
    Tiles findEmptyTiles(const Ref<MapTile>& selfTile, int needCount, int maxLayer) const;
    Tiles findRandomEmptyTiles(int needCount) const;
    // One tile of the two searches above, or nothing on a full board.
    Ref<MapTile> findNearestEmptyTile(const Ref<MapTile>& selfTile) const;
    Ref<MapTile> findRandomEmptyTile() const;

    // The tiles with a box that share an edge with this one.
    Tiles findNeighborCoverTile(const MapTile& selfTile) const;
    // Every free tile, with those set apart that touch an item of that id.
    FreeTiles findAllEmptyTilesAndBlockNeighbor(int blockProductId) const;
    // The square ring at that distance: by the number of steps to reach a tile, then row by row.
    Tiles getNeighborTiles(const MapTile& selfTile, int layer) const;

private:
    Tiles allEmptyTiles() const;
};
