/*
 * Answers questions about a board's items and keeps no results of its own, so an answer holds only
 * for the moment of the call. Nearly every query is a small test handed to where, first or count,
 * which run it over the product manager's items. Whether an item is free to be ordered also
 * depends on the tag manager, and the merge forecast adds what lies in the desk cache. The last
 * two methods act instead of answering: one opens boxes, the other emits an event.
 */
#include "board/rules/ProductSearchManager.h"

#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductTagManager.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/Products.h"
#include "framework/events/EEvent.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Lists.h"
#include "shell/ui/ShownScreens.h"

namespace {

bool isOnMap(const Product& product) {
    return product.place() == ProductPutState::Map;
}

// The state is captured by value because the returned test is used after this call has ended.
auto inState(ProductState state) {
    return [state](const Product& product) { return product.state() == state; };
}

// Looks at state and line but not at place, so an open item away from the map passes too.
auto openInLine(int line) {
    return [line](const Product& product) {
        return product.state() == ProductState::Open && product.cfg()->productLineID == line;
    };
}

// How many first-level items went into it.
uint64_t worthOf(const cfbt_product& cfg) {
    // Two items merge into one of the next level, so each level doubles the worth: level 1 gives
    // 1, level 2 gives 2, level 4 gives 8. The clamp keeps the shift between 0 and 48, which makes
    // a level below 1 count as 1 and leaves plenty of room in 64 bits for adding up many items.
    return uint64_t{1} << std::clamp(cfg.level - 1, 0, 48);
}

}  // namespace

ProductSearchManager::Products ProductSearchManager::where(const Test& test) const {
    return battle->productManager()->productsWhere(test);
}

Ref<Product> ProductSearchManager::first(const Test& test) const {
    const Products found = where(test);
    // The full list is built before its front is taken, and the result is null when nothing fits,
    // so callers must check it.
    return found.empty() ? nullptr : found.front();
}

int ProductSearchManager::count(const Test& test) const {
    return static_cast<int>(where(test).size());
}

bool ProductSearchManager::hasAdBubbleProduct() const {
    return count(inState(ProductState::BubbleAd)) > 0;
}

int ProductSearchManager::getBubbleCount() const {
    return count(&Product::isBubble);
}

ProductSearchManager::Products ProductSearchManager::findHaveCdProducts() const {
    return where([](const Product& product) { return product.isOpenOnMap() && product.getRemainTime() > 0; });
}

std::vector<int> ProductSearchManager::findCreatorCdProductIds(bool isOnlyCanOrderProduct) const {
    std::vector<int> ids;
    // Wider than findHaveCdProducts: anything but a bubble counts here, wherever it lies. An id
    // appears once per generator that can make it, so the list may hold duplicates.
    for (const auto& waiting :
         where([](const Product& product) { return !product.isBubble() && product.getRemainTime() > 0; })) {
        std::ranges::copy(waiting->getCanPopProduct(isOnlyCanOrderProduct), std::back_inserter(ids));
    }
    return ids;
}

Ref<Product> ProductSearchManager::findProductById(int id, const std::vector<ProductState>& states,
                                                   int excludeEntityId) const {
    // The captures are references, which works because the search is over before this method
    // returns.
    return first([&](const Product& product) {
        return product.id() == id && isOnMap(product) && product.entityId() != excludeEntityId &&
               lists::contains(states, product.state());
    });
}

Ref<Product> ProductSearchManager::findItemsProduct() const {
    return first([](const Product& product) { return product.isOpenOnMap() && !product.cfg()->itemReward.empty(); });
}

bool ProductSearchManager::canOrderProduct(const Product& product, bool allowIsOrderProdct, bool canCobweb) const {
    const bool isVisible =
        product.state() == ProductState::Open || (canCobweb && product.state() == ProductState::Cobweb);
    // The last test consults the orders only, not the tasks. When `allowIsOrderProdct` is false,
    // one order asking for the id rules out every item of that id.
    return isVisible && isOnMap(product) && product.cfg()->canIsOrderProduct() &&
           (allowIsOrderProdct || !battle->productTagManager()->isProductNeed(true, product.id()));
}

ProductSearchManager::OrderProducts ProductSearchManager::findCanOrderProducts(bool allowIsOrderProdct,
                                                                               bool canCobweb) const {
    OrderProducts found;
    for (const auto& item :
         where([&](const Product& product) { return canOrderProduct(product, allowIsOrderProdct, canCobweb); })) {
        Products& list = item->state() == ProductState::Cobweb ? found.cobwebs : found.open;
        // Inserting at a random position shuffles the list while it is built, so a caller that
        // takes from the front does not favour the oldest items.
        list.insert(list.begin() + Random::shared().range(0, static_cast<int>(list.size())), item);
    }
    return found;
}

Ref<Node> ProductSearchManager::findBagTeacherProductTrans(BagType kind) const {
    if (!battle->productManager()->canPutBag(kind)) return nullptr;
    const Products items = where([this](const Product& product) { return canOrderProduct(product, false, false); });
    // A low column and a high row give the smallest key: column 1, row 6 gives -5 and beats column
    // 3, row 5 with -2. On a tie the earlier item in the list is kept.
    const auto nearest =
        std::ranges::min_element(items, {}, [](const auto& item) { return item->data()->col - item->data()->row; });
    return nearest == items.end() ? nullptr : (*nearest)->node();
}

Ref<Product> ProductSearchManager::findLineMaxProduct(int line, int needId) const {
    Ref<Product> best;
    for (const auto& product : where(openInLine(line))) {
        // An exact match ends the search at once. Otherwise the best id below `needId` is kept:
        // for 305, with 302, 304 and 306 open, the answer is 304. Ids are compared here, not
        // levels.
        if (product->id() == needId) return product;
        if (product->id() < needId && (!best || product->id() >= best->id())) best = product;
    }
    return best;
}

ProductSearchManager::Reach ProductSearchManager::findProductCanMergeId(int line) const {
    const cfbt_productLine* row = DataCfg::cfbt_productLines().find(line);
    if (!row) return {};

    uint64_t worth = 0;
    // The sum tells how many first-level items the line's open items stand for, and the loop after
    // it adds those in the desk cache. Cached ids without a config row are skipped.
    for (const auto& product : where(openInLine(line))) worth += worthOf(*product->cfg());
    for (const int id : DB::Products().getDeskCache(battle->battleType())) {
        const cfbt_product* cfg = DataCfg::GetProduct(id);
        if (cfg && cfg->productLineID == line) worth += worthOf(*cfg);
    }

    const std::vector<int> ids = GUtils::strSplit2Int(row->products, '|');
    const int length = static_cast<int>(ids.size());
    // The highest set bit of the worth is the level that merging can reach. Items of levels 1, 2
    // and 3 add up to 7 and reach level 3; one more of level 1 makes 8 and reaches level 4. A
    // worth of zero gives level 0, and the line's length is the ceiling.
    const int level = std::min(static_cast<int>(std::bit_width(worth)), length);
    // Level 0 must not be used as an index, hence the separate case. The row's ids have to run
    // from the first level upwards for `level - 1` to find the right one.
    return {level == 0 ? 0 : ids[level - 1], level, level == length};
}

int ProductSearchManager::getUnlockingBoxCount(int exCludeEntityId) const {
    return count([&](const Product& product) {
        return isOnMap(product) && product.entityId() != exCludeEntityId && product.isBoxUnlocking();
    });
}

int ProductSearchManager::getLockBoxCount() const {
    return count([](const Product& product) { return product.isBoxLock() && product.cfg()->isNeedUnlockBox(); });
}

void ProductSearchManager::checkAloneBoxProducts() {
    // One cobweb, in whatever place, is enough to leave the boxes shut.
    if (first(inState(ProductState::Cobweb))) return;
    // The loop runs over a list of its own, so changing a box's state does not disturb it.
    for (const auto& box : where(inState(ProductState::Box))) {
        // The level opens it, into what it holds; a start must not open it before.
        if (box->data()->unlockLv >= 1) continue;
        Log::info("box product set Open:{}", box->id());
        box->changeState(ProductState::Open);
    }
}

void ProductSearchManager::bagAutoOutHintCheck() {
    // Returns before any item is asked, so no take call is made while another layer is showing.
    if (!ShownScreens::layerIs(MainLayerTypes::Battle)) return;
    OrderedMap<int, int> onDesk, onMap;
    for (const auto& product : battle->productManager()->products()) {
        // An item is counted for the desk or for the map but not for both, as the second call is
        // made only when the first says no.
        if (product->takeAutoOutToDesk()) {
            ++onDesk.getOrAdd(product->id());
        } else if (product->takeAutoOutToMap()) {
            ++onMap.getOrAdd(product->id());
        }
    }
    // The maps go from item id to number: three items of id 7 sent to the desk arrive as 7 with 3.
    if (!onDesk.empty() || !onMap.empty()) EEvent::ins().Emit(EEventName::OnBagOverflow, onDesk, onMap);
}
