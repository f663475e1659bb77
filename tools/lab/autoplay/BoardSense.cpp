/*
 * Takes stock of a board and answers what a player could do next: which items to merge, open, pick
 * up or give away, and which order to work on. The constructor counts the items on the tiles and
 * the products that customers want, then picks one order from those counts. The move and sale
 * questions weigh each item against that order and the other customers. The counts are taken once
 * and no method here refreshes them, so after a change to the board the answers need a new object.
 */
#include "lab/autoplay/BoardSense.h"

#include <algorithm>

#include "board/generators/BornLists.h"
#include "board/generators/ProductCreator.h"
#include "board/grid/MapManager.h"
#include "board/grid/MapTile.h"
#include "board/items/Desk.h"
#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "data/records/OrderData.h"
#include "data/records/ProductData.h"
#include "framework/utils/GUtils.h"
#include "orders/OrderManager.h"
#include "orders/cards/OrderBase.h"
#include "platform/core/Strings.h"

namespace {

// Measures an item in level-one items, as two equal ones merge into one of the next level: level 1
// is worth 1, level 4 is worth 8. The level must be at least 1.
int worth(int level) {
    return 1 << (level - 1);
}

bool isChest(const Product& item) {
    return item.hasCreator() && item.creators().front()->isChest();
}

// Gives items at a tap: one that takes energy shows it, and one that takes none (as on the tower's boards) must still
// be the player's to tap and hold something.
bool givesAtATap(const Product& item) {
    if (item.checkEnergyTag()) return true;
    if (!item.isOpenOnMap() || !item.hasCreator()) return false;
    const ProductCreator& creator = *item.creators().front();
    // Chests that show no energy are left to chestToUnlock and chestToEmpty.
    return creator.cfg->clickCostEnergy == 0 && creator.type != ProductCreatorType::Auto && !creator.data->isLock &&
           !creator.data->isUnlocking && creator.data->shopCount > 0 && !creator.isChest();
}

}  // namespace

BoardSense::BoardSense(GBattle& battle) : battle(battle) {
    for (const auto& tile : battle.mapManager()->tiles()) {
        free += tile->isMapSearchEmpty();
        if (!tile->product || tile->product->isDestroyed()) continue;
        onMap.push_back(tile->product);
        // Adding false still creates the entry, so each id on the map has a count, if only 0. The
        // lookups with at() in isWantedAsItIs and maySpend rely on that.
        openCount[tile->product->id()] += tile->product->isOpenOnMap();
    }
    for (const auto& [id, card] : battle.orderManager()->orders) {
        for (const int product : card ? card->data->products : std::vector<int>()) ++wantedCount[product];
    }
    // Comes last, as it reads onMap and openCount through shortfall and generatorFor.
    chooseOrder();
}

// Follows the order of the tiles, so the same board gives the same answer; null when no open item
// passes the test.
BoardSense::Item BoardSense::firstOpen(const auto& test) const {
    const auto found =
        std::ranges::find_if(onMap, [&](const Item& item) { return item->isOpenOnMap() && test(*item); });
    return found == onMap.end() ? nullptr : *found;
}

// Tells whether customers would go short of this product once `taken` open copies are used up.
// With two open and one wanted, taking one leaves 1, which is enough, and taking two leaves 0,
// which is not. The id must belong to an item on the map.
bool BoardSense::isWantedAsItIs(int id, int taken) const {
    return wantedCount.contains(id) && openCount.at(id) - taken < wantedCount.at(id);
}

// What another customer waits for may go toward the chosen order, but not what that order wants as it is.
bool BoardSense::maySpend(const Product& item, int taken) const {
    if (!isWantedAsItIs(item.id(), taken)) return true;
    return leadsToChosenOrder(item) && openCount.at(item.id()) - taken >= std::ranges::count(chosenOrder, item.id());
}

// Within a product line a larger id stands for a higher level, so an item leads to the order if
// the order wants a larger id of its line. The same id does not count.
bool BoardSense::leadsToChosenOrder(const Product& item) const {
    return std::ranges::any_of(chosenOrder, [&](int id) {
        return id > item.id() && DataCfg::GetProduct(id)->productLineID == item.cfg()->productLineID;
    });
}

// A wildcard raises an item one level: it goes to an item whose next level a customer waits for.
std::optional<BoardSense::Move> BoardSense::wildcardMove() const {
    const Item wildcard =
        firstOpen([](const Product& item) { return item.getPropType() == ProductPropType::MergeAll; });
    if (!wildcard) return std::nullopt;
    // The next level may not be on the map at all, hence find and a count of 0 instead of at().
    const auto isLacking = [this](int id) {
        const auto wanted = wantedCount.find(id);
        const auto open = openCount.find(id);
        return wanted != wantedCount.end() && (open == openCount.end() ? 0 : open->second) < wanted->second;
    };
    // Props are left out, which also keeps the wildcard from being its own partner. Only one
    // counted copy is used up, so maySpend is asked about one.
    const Item partner = firstOpen([&](const Product& item) {
        return item.mergeId() != 0 && item.canDrag() && item.getPropType() == ProductPropType::INVALID &&
               isLacking(item.mergeId()) && maySpend(item, 1);
    });
    if (!partner) return std::nullopt;
    return Move{partner, wildcard};
}

// Looks for a wildcard move first, then for the first pair that breaks a block, adds a material or
// clears a cobweb. An ordinary merge is only remembered on the way and returned when the scan has
// found none of these.
std::optional<BoardSense::Move> BoardSense::bestMove() const {
    if (const auto raise = wildcardMove()) return raise;
    std::optional<Move> plain;
    for (const Item& from : onMap) {
        if (!from->isOpenOnMap() || !from->canDrag()) continue;
        for (const Item& onto : onMap) {
            if (from == onto) continue;
            if (onto->canDestroyBlock(*from) || (onto->canAddMat(*from) && maySpend(*from, 1))) return Move{from, onto};
            if (from->id() != onto->id() || from->mergeId() == 0 || !from->canMerge() || !onto->canMerge()) continue;
            // Clearing a cobweb makes room, so it comes before any other merge.
            if (onto->state() == ProductState::Cobweb && maySpend(*from, 1)) return Move{from, onto};
            // Both copies are open and both disappear, so two are taken: with three open and one
            // wanted the merge may go ahead, with two it may only if it helps the chosen order.
            if (!plain && onto->isOpenOnMap() && maySpend(*from, 2)) plain = Move{from, onto};
        }
    }
    return plain;
}

// Unless greedy, a reward item that can still merge is left to grow.
BoardSense::Item BoardSense::pickUp(bool greedy) const {
    return firstOpen(
        [&](const Product& item) { return !item.cfg()->itemReward.empty() && (greedy || item.mergeId() == 0); });
}

// One chest at a time: while an open one is unlocking, no other is offered.
BoardSense::Item BoardSense::chestToUnlock() const {
    if (firstOpen([](const Product& item) { return isChest(item) && item.isBoxUnlocking(); })) return nullptr;
    return firstOpen([](const Product& item) { return isChest(item) && item.isBoxLock(); });
}

BoardSense::Item BoardSense::chestToEmpty() const {
    return firstOpen([](const Product& item) {
        return isChest(item) && !item.isBoxLock() && !item.isBoxUnlocking() &&
               !item.creators().front()->lacksMaterials() && item.creators().front()->data->shopCount > 0;
    });
}

// Tells per product line how much is missing, in level-one items; a line that is fully covered has
// no entry. Only open items on the map count, and each is used once across the whole list.
std::map<int, int> BoardSense::shortfall(std::vector<int> products) const {
    // Smaller ids claim first, so a held item that is wanted as it is does not go toward a higher
    // level.
    std::ranges::sort(products);
    std::map<int, int> unused = openCount;
    std::map<int, int> missingByLine;
    for (const int id : products) {
        const cfbt_product& wanted = *DataCfg::GetProduct(id);
        int missing = worth(wanted.level);
        for (int level = wanted.level; level >= 1; --level) {
            // Steps down the line one level at a time, which needs consecutive ids. For a level 3
            // item 4 are missing; one held level 2 brings that to 2 and one held level 1 to 1.
            int& held = unused[id - (wanted.level - level)];
            const int used = std::min(held, missing / worth(level));
            held -= used;
            missing -= used * worth(level);
        }
        if (missing > 0) missingByLine[wanted.productLineID] += missing;
    }
    return missingByLine;
}

BoardSense::Item BoardSense::generatorFor(int line) const {
    const auto isInLine = [line](int id) { return DataCfg::GetProduct(id)->productLineID == line; };
    return firstOpen([&](const Product& item) {
        return givesAtATap(item) && std::ranges::any_of(item.getCanPopProduct(true), isInLine);
    });
}

// Charged or not, locked or not, set aside or not: generators and chests that can ever give an item of the lines.
std::set<int> BoardSense::linesNotMade(const std::vector<int>& products) const {
    std::set<int> lines;
    for (const auto& [line, missing] : shortfall(products)) lines.insert(line);
    // Searches all the manager's products instead of onMap, and crosses off each line that some
    // generator can give. What remains cannot be produced by anything the player has.
    for (const Item& item : battle.productManager()->products()) {
        if (lines.empty()) break;
        if (item->isDestroyed() || !item->hasCreator()) continue;
        for (const int id : item->getCanPopProduct(true)) lines.erase(DataCfg::GetProduct(id)->productLineID);
    }
    return lines;
}

std::set<int> BoardSense::linesNotMade() const {
    std::set<int> lines;
    for (const int id : hopelessOrders()) {
        for (const auto& card = battle.orderManager()->orders.at(id);
             const int line : linesNotMade(card->data->products))
            lines.insert(line);
    }
    return lines;
}

// An order is hopeless when it lacks items of at least one line that nothing owned can give; items
// already open count toward it first.
std::vector<int> BoardSense::hopelessOrders() const {
    std::vector<int> hopeless;
    for (const auto& [id, card] : battle.orderManager()->orders) {
        if (!card || card->data->products.empty() || card->canSubmit) continue;
        if (!linesNotMade(card->data->products).empty()) hopeless.push_back(id);
    }
    return hopeless;
}

std::string BoardSense::describe() const {
    std::string orders;
    for (const auto& [id, card] : battle.orderManager()->orders) {
        if (!card || card->data->products.empty()) continue;
        std::vector<std::string> lacks;
        for (const auto& [line, missing] : shortfall(card->data->products)) {
            // "No generator" means none that gives at a tap right now; one that is locked or empty
            // is reported the same way. A star in the item lists marks an item with a creator.
            lacks.push_back(
                fmt::format("{} of line {}{}", missing, line, generatorFor(line) ? "" : " with no generator"));
        }
        orders += fmt::format("; order {} for {}{} lacks [{}]", id, strings::join(card->data->products, ","),
                              card->canSubmit ? " (ready)" : "", strings::join(lacks, ", "));
    }
    const auto ids = [](const std::vector<Item>& items) {
        std::vector<std::string> parts;
        for (const Item& item : items) parts.push_back(fmt::format("{}{}", item->id(), item->hasCreator() ? "*" : ""));
        return strings::join(parts, ",");
    };
    const ProductManager::Bags bags = battle.productManager()->getBagsProducts();
    return fmt::format("{} free tiles, items [{}], bag [{}|{}], desk [{}]{}", free, ids(onMap), ids(bags.common),
                       ids(bags.creators), ids(battle.desk().products()), orders);
}

// Works from the configuration alone, so it can judge a generator that is not on the board.
// Creator ids without a row are skipped.
bool BoardSense::wouldMakeAnyOf(const cfbt_product& generator, const std::set<int>& lines, BattleType board) {
    for (const int creatorId : GUtils::strSplit2Int(generator.creatorIDs, '|')) {
        const cfbt_productCreator* creator = DataCfg::GetProductCreator(creatorId);
        if (!creator) continue;
        for (const ProductBornData& born :
             BornLists::getCreateProductBornDatas(false, board, creator->products).datas) {
            const cfbt_product* item = DataCfg::GetProduct(born.id);
            if (item && lines.contains(item->productLineID)) return true;
        }
    }
    return false;
}

// The one that takes the least work, among those that can be worked on now.
void BoardSense::chooseOrder() {
    int leastEffort = std::numeric_limits<int>::max();
    for (const auto& [id, card] : battle.orderManager()->orders) {
        if (!card || card->data->products.empty() || card->canSubmit) continue;
        int effort = 0;
        Item source;
        for (const auto& [line, missing] : shortfall(card->data->products)) {
            effort += missing;
            if (!source) source = generatorFor(line);
        }
        // On equal effort the earlier order stays. An order that lacks something needs a generator
        // for at least one of its lines; one that lacks nothing passes without, and leaves
        // `generator` null.
        if (effort >= leastEffort || (effort > 0 && !source)) continue;
        leastEffort = effort;
        chosenOrder = card->data->products;
        generator = source;
    }
}

// Picks the item with the lowest reluctance. The penalties outweigh usual prices: at price 5, a
// generator part scores 1,005 and an item on the way to the chosen order 10,005, so the part goes
// first.
BoardSense::Item BoardSense::spareItem(bool mustSell) const {
    const auto reluctance = [this](const Item& item) {
        constexpr int wantedNow = 100'000, onTheWay = 10'000, partOfGenerator = 1000;
        return item->cfg()->sellPrice + (isWantedAsItIs(item->id(), 1) ? wantedNow : 0) +
               (leadsToChosenOrder(*item) ? onTheWay : 0) + (item->cfg()->willCreatorIDs.empty() ? 0 : partOfGenerator);
    };
    Item spare;
    for (const Item& item : onMap) {
        const bool sells = item->cfg()->sellPrice > 0 && item->getShowButtonType() == ButtonType::sell;
        // Generators, chests and the item that door() finds are never given up; with no door,
        // door() is null and rules out nothing.
        const bool canGo = item->isOpenOnMap() && !item->hasCreator() && item != door() && (sells || !mustSell);
        if (canGo && (!spare || reluctance(item) < reluctance(spare))) spare = item;
    }
    return spare;
}

BoardSense::Item BoardSense::door() const {
    return firstOpen([](const Product& item) { return item.getPropType() == ProductPropType::Door; });
}
