#pragma once

#include "board/live/BattleManagerBase.h"
#include "board/rules/BattleUtils.h"
#include "platform/core/Geometry.h"

class MapTile;
enum class ProductState : int;

// Decides what a drop does, and what a merge brings besides its result.
class ProductMergeManager : public BattleManagerBase {
public:
    using BattleManagerBase::BattleManagerBase;

    // Drops the dragged item on the tile. `backTile` is where its drag began.
    void tryMerge(const Ref<MapTile>& tile, const Ref<MapTile>& backTile, Product& otherProduct);
    // Uncovers the boxes that share an edge with the tile of a cobweb that has gone. Level-locked boxes wait for
    // their level. When no cobweb is left, the board's lone boxes open.
    void unlockNeighborTile(const MapTile& tile);
    // Creates, selects and reports the item that a merge has made.
    Ref<Product> createResult(int mergeId, const Ref<MapTile>& tile);
    // The burst and the sound of a merge.
    static void celebrate(Vec2 position);
    // An item worth points of the collect ranking becomes a coin while no such ranking runs.
    static int ReplaceCollectActivityProduct(int oldProductId);

private:
    void merge(const Ref<MapTile>& tile, Product& otherProduct, BattleUtils::Merge outcome);
    void feedFeatures(float mergePercent, int mergeId);
    bool useOn(const Ref<MapTile>& tile, const Ref<MapTile>& backTile, Product& otherProduct);
    void exChangeTile(const Ref<MapTile>& tile, const Ref<MapTile>& backTile, Product& otherProduct);

    void mergeCreate(const Ref<MapTile>& tile, const Product& productParent, bool isMergeGoldBlack);
    Ref<Product> throwFrom(const Ref<MapTile>& tile, int id, ProductState state);
    void dropExtra(const Ref<MapTile>& tile, int id);
    std::optional<ProductState> rollBubble(const Product& productParent, bool isMergeGoldBlack) const;
    bool canOfferAdBubble() const;
};
