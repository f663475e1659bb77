#pragma once

#include <vector>

#include "board/live/BattleManagerBase.h"

class MapTile;
class Node;
class Product;

// The grid of a board, and which item on it is selected.
class MapManager : public BattleManagerBase {
public:
    using BattleManagerBase::BattleManagerBase;

    void init();
    // Nothing outside the grid.
    Ref<MapTile> getTile(int row, int col) const;
    // Row by row, from the top left.
    const std::vector<Ref<MapTile>>& tiles() const { return cells; }
    int getEmptyTilesCount() const;

    bool hasChooseProduct() const { return static_cast<bool>(chooseProduct); }
    bool isChooseProduct(const Product& product) const { return chooseProduct == &product; }
    void addChooseProduct(Product& product);
    // Does nothing unless the item is the selected one.
    void removeChooseProduct(const Product& product);

    Ref<Node> trans;
    Ref<Node> container;
    Ref<Product> chooseProduct;

private:
    Node& marker();

    std::vector<Ref<MapTile>> cells;
    Ref<Node> chooseObj;
};
