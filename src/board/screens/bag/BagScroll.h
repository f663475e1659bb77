#pragma once

#include <vector>

#include "enums/BagType.h"
#include "platform/scene/Node.h"

class BagSlotCell;
class Product;
class RecyclingList;

// One row of slots.
struct BagModel {
    static constexpr int COUNT_ROW_PER = 5;
    // In the order of the list's patterns.
    enum class Look { GoldPass, Headed, Plain };

    // Lays out the open slots of a bag, and one more for sale while there are any.
    static std::vector<BagModel> rowsOf(BagType kind, const std::vector<Ref<Product>>& items);

    int slotCount = 0;
    // Its last slot is the one for sale.
    bool canBuy = false;
    // An item that was taken out leaves an empty entry.
    std::vector<Ref<Product>> products;
    Look type = Look::Plain;
};

// The view of one row.
class BagScrollVH : public Component {
public:
    std::vector<Ref<BagSlotCell>> FIELD(slots);
};

// The slots of the ordinary bag or of the generator bag.
class BagScroll : public Component {
public:
    void show(BagType bagKind, const std::vector<Ref<Product>>& items, int jumpRow);

private:
    void bindRow(int row, Ref<Node> view);
    void offerSlot(BagSlotCell& cell, int row, int column) const;
    void showItem(const Ref<BagSlotCell>& cell, int row, int column);

    Ref<RecyclingList> FIELD(list);

    BagType kind = BagType::Common;
    std::vector<BagModel> rows;
};
