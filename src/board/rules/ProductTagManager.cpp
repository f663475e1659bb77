/*
 * Keeps two tallies by item id, one of items on the map and one of items the orders want. The
 * first changes through tagAdd and tagRemove, where a set of entity ids stops an item from being
 * counted twice. After each change the orders are refreshed if they want that id, and then a
 * signal carries the new count to the task manager. The second tally is cleared and refilled by
 * callers.
 */
#include "board/rules/ProductTagManager.h"

#include "activities/tasks/TaskEventManager.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "orders/OrderManager.h"

ProductTagManager::ProductTagManager(Ref<GBattle> battle) : BattleManagerBase(std::move(battle)) {
    // Both signals reach the same handler, which gets the new count and not the direction of the
    // change.
    OnTagAdd.add({&TaskEventManager::ins(), &TaskEventManager::OnTag});
    OnTagRemove.add({&TaskEventManager::ins(), &TaskEventManager::OnTag});
}

bool ProductTagManager::tagAdd(int productId, int entityId) {
    if (!taggedEntityIds.insert(entityId).second) return false;
    const int count = ++counts[productId];
    refreshOrdersFor(productId);
    OnTagAdd(battle->battleType(), productId, count);
    return true;
}

bool ProductTagManager::tagRemove(int productId, int entityId) {
    const auto found = counts.find(productId);
    // The count is looked up first, so an unknown product id leaves the entity's tag in place.
    if (found == counts.end() || taggedEntityIds.erase(entityId) == 0) return false;
    // The entry stays at zero after the last item has gone, so refreshMapProduct still reports
    // such an id.
    int& count = found->second;
    if (--count < 0) {
        Log::error("tag productId is less 0: {}", productId);
        count = 0;
    }
    refreshOrdersFor(productId);
    OnTagRemove(battle->battleType(), productId, count);
    return true;
}

void ProductTagManager::refreshOrdersFor(int productId) const {
    if (orderProductsNeed.contains(productId)) battle->orderManager()->refreshOrderState();
}

int ProductTagManager::productsMapHas(int productId) const {
    const int count = countOf(productId);
    Log::debug("productsMapHas productId: {} count: {}", productId, count);
    return count;
}

// Uses find because the index operator would add an entry for an id that is merely asked about.
int ProductTagManager::countOf(int productId) const {
    const auto found = counts.find(productId);
    return found == counts.end() ? 0 : found->second;
}

bool ProductTagManager::isProductsMapHasCount(int productId, int count) const {
    return countOf(productId) >= count;
}

void ProductTagManager::refreshMapProduct(int productId) {
    if (!counts.contains(productId)) return;
    // The count is unchanged here, so listeners must read it as a total and not as one more item.
    OnTagAdd(battle->battleType(), productId, countOf(productId));
    battle->productManager()->refreshOrderTags();
}

bool ProductTagManager::orderProductNeedCount(int productId, int count) const {
    return orderProductsNeed.valueOr(productId) >= count;
}

bool ProductTagManager::isProductNeed(bool isOrderNeed, int productId) const {
    if (isOrderNeed) return orderProductsNeed.contains(productId);
    return TaskEventManager::ins().isProductNeed(battle->battleType(), productId);
}

bool ProductTagManager::canPopMergeGift(int mergeId) const {
    const cfbt_product* merged = DataCfg::GetProduct(mergeId);
    if (!merged) return false;
    for (const auto& [id, count] : orderProductsNeed) {
        // The merge has just made one, so a single request is already met and only a second leaves
        // a want. This entry settles the answer, whatever follows it.
        if (id == mergeId) return count > 1;
        const cfbt_product* needed = DataCfg::GetProduct(id);
        // A higher level of the same line can still use the merged item: with level 5 wanted, a
        // new level 3 counts, but a new level 6 does not.
        if (needed && needed->productLineID == merged->productLineID && needed->level > merged->level) return true;
    }
    return false;
}
