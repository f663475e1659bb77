#include "lab/autoplay/BoardSense.h"

#include "board/generators/ProductCreator.h"
#include "board/grid/MapManager.h"
#include "board/grid/MapTile.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "data/records/OrderData.h"
#include "data/records/ProductData.h"
#include "orders/OrderManager.h"
#include "orders/cards/OrderBase.h"

namespace {

int worth(const cfbt_product& item) {
    return 1 << (item.level - 1);
}

bool isChest(const Product& item) {
    return item.hasCreator() && item.creators.front()->isChest();
}

}  // namespace

BoardSense::BoardSense(GBattle& battle) : battle(battle) {
    for (const auto& tile : battle.mapManager->tiles()) {
        free += tile->isMapSearchEmpty();
        if (!tile->product || tile->product->isDestroyed) continue;
        onMap.push_back(tile->product);
        openCount[tile->product->id()] += tile->product->isOpenOnMap();
    }
    for (const auto& [id, card] : battle.orderManager->orders) {
        for (const int product : card ? card->data->products : std::vector<int>()) ++wantedCount[product];
    }
}

BoardSense::Item BoardSense::firstOpen(const auto& test) const {
    const auto found =
        std::ranges::find_if(onMap, [&](const Item& item) { return item->isOpenOnMap() && test(*item); });
    return found == onMap.end() ? nullptr : *found;
}

bool BoardSense::isWantedAsItIs(int id, int taken) const {
    return wantedCount.contains(id) && openCount.at(id) - taken < wantedCount.at(id);
}

std::optional<BoardSense::Move> BoardSense::bestMove() const {
    std::optional<Move> plain;
    for (const Item& from : onMap) {
        if (!from->isOpenOnMap() || !from->canDrag()) continue;
        for (const Item& onto : onMap) {
            if (from == onto) continue;
            if (onto->canDestroyBlock(*from) || (onto->canAddMat(*from) && !isWantedAsItIs(from->id(), 1)))
                return Move{from, onto};
            if (from->id() != onto->id() || from->mergeId == 0 || !from->canMerge() || !onto->canMerge()) continue;
            // Clearing a cobweb makes room, so it comes before any other merge.
            if (onto->state() == ProductState::Cobweb && !isWantedAsItIs(from->id(), 1)) return Move{from, onto};
            if (!plain && onto->isOpenOnMap() && !isWantedAsItIs(from->id(), 2)) plain = Move{from, onto};
        }
    }
    return plain;
}

BoardSense::Item BoardSense::pickUp(bool greedy) const {
    return firstOpen(
        [&](const Product& item) { return !item.cfg->itemReward.empty() && (greedy || item.mergeId == 0); });
}

BoardSense::Item BoardSense::chestToUnlock() const {
    if (firstOpen([](const Product& item) { return isChest(item) && item.isBoxUnlocking(); })) return nullptr;
    return firstOpen([](const Product& item) { return isChest(item) && item.isBoxLock(); });
}

BoardSense::Item BoardSense::chestToEmpty() const {
    return firstOpen([](const Product& item) {
        return isChest(item) && !item.isBoxLock() && !item.isBoxUnlocking() &&
               !item.creators.front()->lacksMaterials() && item.creators.front()->data->shopCount > 0;
    });
}

int BoardSense::lacking(int productId) const {
    const cfbt_product& wanted = *DataCfg::GetProduct(productId);
    int missing = worth(wanted) * wantedCount.at(productId);
    for (const Item& item : onMap) {
        const bool helps = item->cfg->productLineID == wanted.productLineID && item->cfg->level <= wanted.level;
        if (helps && item->isOpenOnMap() && (item->id() == productId || !isWantedAsItIs(item->id(), 1)))
            missing -= worth(*item->cfg);
    }
    return std::max(missing, 0);
}

BoardSense::Item BoardSense::usefulGenerator() const {
    std::multimap<int, int> productsByEffort;
    for (const auto& [id, card] : battle.orderManager->orders) {
        if (!card) continue;
        int effort = 0;
        for (const int product : card->data->products) effort += lacking(product);
        for (const int product : card->data->products) {
            if (lacking(product) > 0) productsByEffort.emplace(effort, product);
        }
    }
    for (const auto& [effort, product] : productsByEffort) {
        const int line = DataCfg::GetProduct(product)->productLineID;
        const auto isInLine = [line](int id) { return DataCfg::GetProduct(id)->productLineID == line; };
        const Item generator = firstOpen([&](const Product& item) {
            return item.hasCreator() && item.checkEnergyTag() &&
                   std::ranges::any_of(item.getCanPopProduct(true), isInLine);
        });
        if (generator) return generator;
    }
    return nullptr;
}

BoardSense::Item BoardSense::spareItem() const {
    const auto reluctance = [this](const Item& item) {
        constexpr int wantedNow = 100'000, partOfGenerator = 1000;
        return item->cfg->sellPrice + (isWantedAsItIs(item->id(), 1) ? wantedNow : 0) +
               (item->cfg->willCreatorIDs.empty() ? 0 : partOfGenerator);
    };
    Item spare;
    for (const Item& item : onMap) {
        const bool canGo = item->isOpenOnMap() && !item->hasCreator() && item->getShowButtonType() == ButtonType::sell;
        if (canGo && (!spare || reluctance(item) < reluctance(spare))) spare = item;
    }
    return spare;
}

BoardSense::Item BoardSense::door() const {
    return firstOpen([](const Product& item) { return item.getPropType() == ProductPropType::Door; });
}
