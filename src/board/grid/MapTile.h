#pragma once

#include <vector>

#include "board/live/BattleEntityBase.h"
#include "config/ProductBornData.h"
#include "platform/core/Geometry.h"

class Product;

// One cell of the grid. It holds at most one item, and lights up when that item is needed.
class MapTile : public BattleEntityBase {
public:
    enum class Highlight { None, Order, Event };

    static Ref<MapTile> create(const Ref<GBattle>& battle, const Ref<Node>& parent, int row, int col);

    bool isEmpty() const { return !product; }
    // Empty, and neither kept for the undo of a sale nor for the item that is being dragged.
    bool isMapSearchEmpty() const;
    Vec2 position() const;

    // An item that stands here already makes room.
    void addProduct(Product& newProduct);
    void popProduct();
    // Throws new items onto the nearest empty tiles, and answers how many found one.
    int fromHerePopProduct(const std::vector<ProductBornData>& datas, int maxLayer, bool useThis);

    void checkOrder();
    Highlight highlight() const { return shown; }

    Ref<Product> product;
    int row = 0;
    int col = 0;

private:
    void setHighlight(Highlight highlight);
    bool bear(ProductBornData born, MapTile& target);

    // The light behind the item, and the tick in front of it.
    Ref<Node> FIELD(rimg);
    Ref<Node> FIELD(badge);
    Highlight shown = Highlight::None;
};
