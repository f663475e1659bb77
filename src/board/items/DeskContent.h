#pragma once

#include <vector>

#include "board/live/BattleEntityBase.h"

class Button;
class CustomGridItem;
class Product;
class Text;

// The stack at the front of the order strip where items wait, first in first out, to be tapped onto the board.
class DeskContent : public BattleEntityBase {
public:
    void add(Product& product);
    void remove(Product& product, bool immediately);
    // Shows the desk, also ahead of an item that is still flying to it.
    void addToOrderContent();
    // Raises it above the dialogs for such a flight.
    void setTopLayer();
    void removeTopLayer();

    void setHolder(const Ref<GBattle>& holder) override;
    void onEnable() override;

    Ref<Button> FIELD(btn);
    // Where the front item sits.
    Ref<Node> FIELD(point);

    std::vector<Ref<Product>> deskProducts;
    bool isShow = false;

private:
    void placeFrontItem();
    void showCount();
    void close(bool immediately);

    Ref<Text> FIELD(num);
    Ref<Node> FIELD(bg);
    Ref<CustomGridItem> FIELD(gridItem);

    bool isInStrip = false;
    bool needTop = false;
};
