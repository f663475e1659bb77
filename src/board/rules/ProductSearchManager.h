#pragma once

#include <functional>
#include <vector>

#include "board/live/BattleManagerBase.h"
#include "enums/BagType.h"
#include "enums/ProductState.h"

class Node;
class Product;

// Answers questions about the items of a board. Of several that fit, the oldest is found.
class ProductSearchManager : public BattleManagerBase {
public:
    using BattleManagerBase::BattleManagerBase;
    using Products = std::vector<Ref<Product>>;

    struct OrderProducts {
        Products open;
        Products cobwebs;
    };
    // `id` is -1 for an unknown line and 0 for one that the board has nothing of.
    struct Reach {
        int id = -1;
        int rsLevel = -1;
        bool isMaxLevel = false;
    };

    bool hasAdBubbleProduct() const;
    int getBubbleCount() const;
    // The generators on the map that are waiting.
    Products findHaveCdProducts() const;
    // What the waiting generators can make.
    std::vector<int> findCreatorCdProductIds(bool isOnlyCanOrderProduct) const;
    // On the map.
    Ref<Product> findProductById(int id, const std::vector<ProductState>& states = {ProductState::Open},
                                 int excludeEntityId = 0) const;
    // An item on the map that can be collected.
    Ref<Product> findItemsProduct() const;

    // Whether a customer could ask for this item. `allowIsOrderProdct` lets in those that one asks for already.
    bool canOrderProduct(const Product& product, bool allowIsOrderProdct, bool canCobweb) const;
    // All such items, shuffled.
    OrderProducts findCanOrderProducts(bool allowIsOrderProdct, bool canCobweb) const;
    // The item nearest to the bag that could go into it, when there is room.
    Ref<Node> findBagTeacherProductTrans(BagType kind) const;

    // The highest open item of the line whose id is at most `needId`, in any place.
    Ref<Product> findLineMaxProduct(int line, int needId) const;
    // How far merging everything of the line would get.
    Reach findProductCanMergeId(int line) const;

    int getUnlockingBoxCount(int exCludeEntityId) const;
    int getLockBoxCount() const;

    // Without any cobweb no box could ever be uncovered, so they all open, but for those that wait for a level.
    void checkAloneBoxProducts();
    // Tells the player of items that did not fit into the bag.
    void bagAutoOutHintCheck();

private:
    using Test = std::function<bool(const Product&)>;

    Products where(const Test& test) const;
    Ref<Product> first(const Test& test) const;
    int count(const Test& test) const;
};
