#pragma once

#include <vector>

#include "platform/core/Ref.h"

class Product;

// The queue of earned items that wait ahead of the orders, oldest first, until the player puts them on the board.
// It announces each change, and the pile that shows it listens (`DeskContent`).
class Desk {
public:
    const std::vector<Ref<Product>>& products() const { return queue; }
    void add(Product& product);
    // Nothing happens for an item that is not on it. With `immediately`, an emptied pile goes without its leaving.
    void remove(Product& product, bool immediately);

private:
    std::vector<Ref<Product>> queue;
};
