/*
 * Looks for free tiles ring by ring around a start tile, or over the whole board. Searches for a
 * free tile ask isMapSearchEmpty, so one that is held back for a drag or an undo is not handed
 * out. An answer reserves nothing: two searches in a row can return the same tile.
 */
#include "board/grid/MapSearchManager.h"

#include <algorithm>

#include "board/grid/MapManager.h"
#include "board/grid/MapTile.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "framework/utils/ListExtend.h"

namespace {

int stepsBetween(const MapTile& a, const MapTile& b) {
    return std::abs(a.row - b.row) + std::abs(a.col - b.col);
}

Ref<MapTile> firstOf(const MapSearchManager::Tiles& tiles) {
    return tiles.empty() ? nullptr : tiles.front();
}

}  // namespace

MapSearchManager::Tiles MapSearchManager::getNeighborTiles(const MapTile& selfTile, int layer) const {
    Tiles ring;
    for (int down = -layer; down <= layer; ++down) {
        for (int across = -layer; across <= layer; ++across) {
            // Positions nearer than this on both axes belong to a smaller ring: layer 2 looks at
            // 25 and keeps 16.
            if (std::abs(down) < layer && std::abs(across) < layer) continue;
            if (auto tile = battle->mapManager()->getTile(selfTile.row + down, selfTile.col + across)) {
                ring.push_back(std::move(tile));
            }
        }
    }
    // The sort is stable, so tiles at the same number of steps stay row by row. In ring 1 the
    // order is up, left, right, down, then the four corners.
    std::ranges::stable_sort(ring, {}, [&](const auto& tile) { return stepsBetween(*tile, selfTile); });
    return ring;
}

MapSearchManager::Tiles MapSearchManager::findEmptyTiles(const Ref<MapTile>& selfTile, int needCount,
                                                         int maxLayer) const {
    Tiles found;
    // The first ring is searched whatever maxLayer says; with maxLayer 3 the search covers rings 1
    // and 2. Without a start tile the loop does not begin.
    for (int layer = 1; selfTile && (layer == 1 || layer < maxLayer); ++layer) {
        for (const auto& tile : getNeighborTiles(*selfTile, layer)) {
            if (!tile->isMapSearchEmpty()) continue;
            found.push_back(tile);
            if (std::ssize(found) >= needCount) return found;
        }
    }
    return found;
}

MapSearchManager::Tiles MapSearchManager::findRandomEmptyTiles(int needCount) const {
    Tiles empty = allEmptyTiles();
    // With no more free tiles than wanted, all of them come back in board order, without a draw.
    if (std::ssize(empty) <= needCount) return empty;
    Tiles drawn;
    while (std::ssize(drawn) < needCount) drawn.push_back(ListExtend::RandomPopFast(empty));
    return drawn;
}

Ref<MapTile> MapSearchManager::findNearestEmptyTile(const Ref<MapTile>& selfTile) const {
    return firstOf(findEmptyTiles(selfTile, 1, wholeBoard));
}

Ref<MapTile> MapSearchManager::findRandomEmptyTile() const {
    return firstOf(findRandomEmptyTiles(1));
}

MapSearchManager::Tiles MapSearchManager::findNeighborCoverTile(const MapTile& selfTile) const {
    Tiles ring = getNeighborTiles(selfTile, 1);
    std::erase_if(ring, [&](const auto& tile) {
        // Corner tiles are two steps away and drop out here. The empty check must stand before the
        // look at the product, which would be null.
        return stepsBetween(*tile, selfTile) > 1 || tile->isEmpty() || tile->product->state() != ProductState::Box;
    });
    return ring;
}

MapSearchManager::FreeTiles MapSearchManager::findAllEmptyTilesAndBlockNeighbor(int blockProductId) const {
    // Ring 1 includes the corners, so touching diagonally counts.
    const auto holdsBlock = [&](const auto& tile) { return tile->product && tile->product->id() == blockProductId; };
    FreeTiles free;
    for (const auto& tile : allEmptyTiles()) {
        (std::ranges::any_of(getNeighborTiles(*tile, 1), holdsBlock) ? free.blockNeighbor : free.others)
            .push_back(tile);
    }
    return free;
}

MapSearchManager::Tiles MapSearchManager::allEmptyTiles() const {
    Tiles empty;
    for (const auto& tile : battle->mapManager()->tiles()) {
        if (tile->isMapSearchEmpty()) empty.push_back(tile);
    }
    return empty;
}
