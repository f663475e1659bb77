#pragma once

#include <unordered_map>
#include <unordered_set>

#include "board/live/BattleManagerBase.h"
#include "enums/BattleType.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Signal.h"

// Counts, by id, the open items on the map and the items that the orders ask for.
class ProductTagManager : public BattleManagerBase {
public:
    explicit ProductTagManager(Ref<GBattle> battle);

    // False when the item is counted already, or was not.
    bool tagAdd(int productId, int entityId);
    bool tagRemove(int productId, int entityId);
    int productsMapHas(int productId) const;
    bool isProductsMapHasCount(int productId, int count) const;
    // Reports the count again, for a task that has just begun.
    void refreshMapProduct(int productId);

    void clearOrderProductsNeed() { orderProductsNeed.clear(); }
    void addOrderNeedProductId(int productId) { ++orderProductsNeed.getOrAdd(productId); }
    // Whether the orders ask for at least that many.
    bool orderProductNeedCount(int productId, int count) const;
    // Whether an order asks for the item, or else a running task.
    bool isProductNeed(bool isOrderNeed, int productId) const;
    // Whether the orders want more of what was just merged.
    bool canPopMergeGift(int mergeId) const;

    // With the board, the item's id and its new count.
    Signal<BattleType, int, int> OnTagAdd;
    Signal<BattleType, int, int> OnTagRemove;

private:
    void refreshOrdersFor(int productId) const;
    int countOf(int productId) const;

    std::unordered_map<int, int> counts;
    std::unordered_set<int> taggedEntityIds;
    OrderedMap<int, int> orderProductsNeed;
};
