#pragma once

#include <vector>

#include "board/screens/hud/StripCard.h"

class Product;
class Text;

// The queue of earned items, shown as a pile ahead of the orders. A tap puts the oldest on the board.
class DeskContent : public StripCard {
public:
    void add(Product& product);
    void remove(Product& product, bool immediately);
    // Shows the desk, also ahead of an item that is still flying to it.
    void addToOrderContent();
    // Raises it above the dialogs for such a flight.
    void setTopLayer();
    void removeTopLayer();

    void onCreate() override;
    void onEnable() override;

    // Where the front item sits.
    Ref<Node> FIELD(point);

    std::vector<Ref<Product>> deskProducts;
    bool isShow = false;

private:
    void placeFrontItem();
    void showCount();

    Ref<Text> FIELD(num);
    bool needTop = false;
};
