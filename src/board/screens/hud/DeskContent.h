#pragma once

#include "board/screens/hud/StripCard.h"

class Product;
class Text;

// The board's desk, shown as a pile ahead of the orders. A tap puts the oldest item on the board.
class DeskContent : public StripCard {
public:
    // Shows what the desk announces: an item that joined it, and one that left it.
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
    const Ref<Node>& point() const { return frontSpot; }

private:
    void placeFrontItem();
    void showCount();

    Ref<Node> FIELD_AS(frontSpot, "point");
    Ref<Text> FIELD(num);
    // It holds items.
    bool isShow = false;
    bool needTop = false;
};
