#pragma once

#include <vector>

#include "board/input/ClickAndMoveTrigger.h"

class MapTile;
class Product;

// Turns the pointer's taps, drags and drops into moves of its item. Only one drag runs at a time.
class ProductMoveTrigger : public ClickAndMoveTrigger {
public:
    // True while an item is being dragged.
    static bool HasOneOperation();
    // Where that drag began.
    static Ref<MapTile> MoveBackTile();
    // Ends the drag, if there is one, by putting its item back.
    static void cancelDrag();

    bool isDraging() const;

    float dragThreshold() const override { return threshold; }
    void onPointerClick(const PointerEvent& event) override;
    void onDragStart(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onDragEnd(const PointerEvent& event) override;

private:
    void beginDrag(int pointerId);
    // Releases the lock and the markers, and returns the tile where the drag began.
    Ref<MapTile> endDrag();
    void trackBag(const Rect& reach);
    void trackTiles(const Rect& reach);
    void checkEff(const Ref<MapTile>& tile, bool show);
    bool actsOn(const Product& target) const;
    Ref<MapTile> chooseDropTile() const;
    void dropOnMap(const Ref<MapTile>& tile, const Ref<MapTile>& backTile);
    void dropIntoBag(const Ref<MapTile>& tile, const Ref<MapTile>& backTile);
    void finishDragGuides() const;

    Ref<Product> FIELD(product);
    // The part of the dragged item that counts as touching a tile or the bag.
    Vec2 FIELD(triggerSize, 20.f);
    float FIELD(threshold, 8);

    int dragPointerId = 0;
    // The tiles that it touches, in the order it came to them.
    std::vector<Ref<MapTile>> triggerTiles;
    Ref<MapTile> effShowTile;
    bool isOverBag = false;
    bool needPutBag = false;
};
