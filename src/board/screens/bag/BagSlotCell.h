#pragma once

#include "platform/scene/Node.h"

class Button;
class Product;
class Text;

// One slot of the bag. It shows the very item, whose view it borrows from the board and hands back before it goes.
class BagSlotCell : public Component {
public:
    // Empties it. A view that it still holds returns to the board's hiding place.
    void clear();
    void showItem(const Ref<Product>& item, Callback<> onTap);
    void showPrice(int gems, Callback<> onBuy);
    // Sends the item to an empty tile. False when the board has none.
    bool takeOut();

    void onDestroy() override { handBack(); }

private:
    void handBack();

    Ref<Node> FIELD(holder);
    Ref<Button> FIELD(takeBtn);
    Ref<Button> FIELD(info);
    Ref<Button> FIELD(buy);
    Ref<Text> FIELD(price);

    Ref<Product> product;
};
