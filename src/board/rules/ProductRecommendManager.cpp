/*
 * Hints at two items that could be merged once enough timer ticks have passed without an
 * operation. The search groups like items, picks one group at random and makes two of its items
 * stand out. If it finds no group, canRecommend stays false and no search runs again until
 * resetState is called; a full board then also asks for the bag.
 */
#include "board/rules/ProductRecommendManager.h"

#include "board/grid/MapSearchManager.h"
#include "board/input/ProductMoveTrigger.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/BoardNews.h"
#include "board/rules/ProductTagManager.h"
#include "board/views/ViewProduct.h"
#include "config/rows/ProductRows.h"
#include "framework/time/GTimer.h"
#include "framework/utils/ListExtend.h"
#include "orders/OrderGenerateManager.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/ShownScreens.h"

ProductRecommendManager::ProductRecommendManager(Ref<GBattle> board) : BattleManagerBase(std::move(board)) {
    battle->gTimer().addTick({this, &ProductRecommendManager::timeTick}, 1, "ProductRecommend");
}

void ProductRecommendManager::resetState() {
    canRecommend = true;
    time = 0;
    for (const auto& product : std::exchange(recommendProducts, {})) {
        // An item that was hinted at may have gone since.
        if (product) product->view()->unBreathe();
    }
}

void ProductRecommendManager::timeTick() {
    if (ProductMoveTrigger::HasOneOperation()) return;
    // Counted before the screen test, so time goes on behind another screen and the hint may come
    // at the first tick after the return.
    ++time;
    if (!ShownScreens::layerIs(MainLayerTypes::Battle) || battle != GBattle::ActiveBattle()) return;

    // Read before recommend refills the list, so that the check for a stuck board follows a first
    // hint attempt and not the renewal of a hint.
    const bool isHinting = !recommendProducts.empty();
    if (time < (isHinting ? haveRecommendTime : RecommendTime)) return;
    time = 0;
    recommend();
    if (!isHinting) checkStuck();
}

void ProductRecommendManager::checkStuck() {
    const bool isStuck = !canRecommend && battle->config().HasBag && !battle->mapSearchManager()->findRandomEmptyTile();
    if (!isStuck) return BoardNews::raiseFor(BoardNews::Kind::BagWanted, battle, 0);
    TeacherManager::ins().checkProductItemClick(battle);
    BoardNews::raiseFor(BoardNews::Kind::BagWanted, battle, 1);
    battle->orderGenerateManager()->insertClearOrder(true);
}

void ProductRecommendManager::recommend() {
    if (!canRecommend) return;
    resetState();
    std::vector<Group> groups = findGroups();
    canRecommend = !groups.empty();
    if (!canRecommend) return;

    Group& group = Random::shared().pick(groups);
    // Each pick takes the item out of the group, so none is picked twice: two open items give
    // both, a cobweb and an open item give one of each.
    hintOneOf(group.cobwebs.empty() ? group.open : group.cobwebs);
    hintOneOf(group.open);
}

// What an order asks for is better not merged away, and generators are left to the player's judgement.
std::vector<ProductRecommendManager::Group> ProductRecommendManager::findGroups() const {
    const auto isCandidate = [this](const Product& product) {
        return product.canRecommend() && product.place() == ProductPutState::Map && product.mergeId() != 0 &&
               product.cfg()->creatorIDs.empty() && !battle->productTagManager()->isProductNeed(true, product.id());
    };
    OrderedMap<int, Group> byId;
    for (const auto& product : battle->productManager()->productsWhere(isCandidate)) {
        if (product->state() == ProductState::Open) byId.getOrAdd(product->id()).open.push_back(product);
        if (product->state() == ProductState::Cobweb) byId.getOrAdd(product->id()).cobwebs.push_back(product);
    }
    std::vector<Group> groups = byId.values();
    // Two cobwebs alone are no pair, since at least one of the items has to be open.
    std::erase_if(
        groups, [](const Group& group) { return group.open.empty() || group.open.size() + group.cobwebs.size() < 2; });
    return groups;
}

void ProductRecommendManager::hintOneOf(std::vector<Ref<Product>>& candidates) {
    recommendProducts.push_back(ListExtend::RandomPopFast(candidates));
    recommendProducts.back()->view()->recommend();
}
