#pragma once

#include <vector>

#include "platform/scene/Node.h"

class BagSlotCell;
class Product;

// The bag's list of items that the game has handed back to the player.
class BagReCreator : public Component {
public:
    void show(const std::vector<Ref<Product>>& datas);

private:
    void takeOut(const Ref<BagSlotCell>& slot);

    Ref<Node> FIELD(content);
    Ref<Node> FIELD(cell);
    // The mark on its tab.
    Ref<Node> FIELD(red);
};
