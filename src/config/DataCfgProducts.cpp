// Items come in one table for each board, read on first need. Gold-black and tower boards may override rows.

#include "config/ConfigLoader.h"
#include "config/DataCfg.h"
#include "config/GlobalData.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/ProductRows.h"
#include "platform/core/Lists.h"
#include "platform/core/Log.h"
#include "platform/core/PerRun.h"

namespace {

template <class Row>
struct Overrides {
    using Table = OrderedMap<int, Row>;

    Table goldBlack;
    Table tower;

    void load(const std::string& table) {
        goldBlack = ConfigLoader::loadOrEmpty<Table>(table + "_goldBlack");
        tower = ConfigLoader::loadOrEmpty<Table>(table + "_tower");
    }

    // Gives null for a board of neither kind, which sends the caller on to the common rows.
    // Gold-black is asked first.
    const Row* find(const DataCfg::BoardRows& board, int id) const {
        return board.isGoldBlack ? goldBlack.find(id) : board.isTower ? tower.find(id) : nullptr;
    }
};

struct ProductTables {
    OrderedMap<int, cfbt_product> products;
    // The boards whose tables have been tried, even in vain.
    std::vector<BattleType> loadBattleDataCache;
    Overrides<cfbt_product> productOverrides;
    Overrides<cfbt_productCreator> creatorOverrides;

    void loadOverrides() {
        productOverrides.load("cfbt_productOverride");
        creatorOverrides.load("cfbt_productCreatorOverride");
    }
};

PerRun<ProductTables> tables;
PerRun<std::function<DataCfg::BoardRows()>> boardRows;
// Kept for those who still hold rows from before a reload.
PerRun<std::list<ProductTables>> retired;

// The product's line tells which board it belongs to, and that board's table is then read unless
// it was tried before. The result is still null when the table lacks the item.
const cfbt_product* findOnItsOwnBoard(int productId) {
    const cfbt_productLine* line = CfgProductUtils::getProductLineCfgByLines(productId);
    if (!line) {
        Log::error("dddddddd");
        return nullptr;
    }
    DataCfg::addBattleProductsData(line->battleType);
    return tables->products.find(productId);
}

}  // namespace

// Handed out by reference so that the function can be assigned. Until that happens it is empty,
// and calling it would throw, so the lookups below test it first.
std::function<DataCfg::BoardRows()>& DataCfg::activeBoardRows() {
    return *boardRows;
}

void DataCfg::DBLaterInit() {
    addBattleProductsData(BattleType::battle);
    tables->loadOverrides();
}

void DataCfg::reloadProducts() {
    // The old tables must be moved out before anything is read: the fresh record has an empty list
    // of tried boards, without which `addBattleProductsData` would skip every board. A std::list
    // never moves its elements, so `old` and the rows handed out from it stay where they are.
    const ProductTables& old = retired->emplace_back(std::exchange(*tables, {}));
    // Only the boards that had been asked for are read again, in their earlier order.
    for (const BattleType board : old.loadBattleDataCache) addBattleProductsData(board);
    tables->loadOverrides();
}

const OrderedMap<int, cfbt_product>& DataCfg::cfbt_products() {
    return tables->products;
}

void DataCfg::addBattleProductsData(BattleType battleType) {
    if (lists::contains(tables->loadBattleDataCache, battleType)) return;
    Log::info("addBattleProductsData: {}", battleType);

    auto rows = ConfigLoader::loadOrEmpty<OrderedMap<int, cfbt_product>>("cfbt_product_" + enumName(battleType));
    for (auto& [id, row] : rows) tables->products.tryAdd(id, std::move(row));
    // Noted even when the table came back empty, so that a missing file is not read and logged
    // again on each lookup.
    tables->loadBattleDataCache.push_back(battleType);
}

// Looks from the most specific place to the widest: the active board's override, the tables read
// so far, then the item's own board. The last step may load a table, so a plain lookup can add
// items to `cfbt_products`.
const cfbt_product* DataCfg::GetProduct(int productId, bool hasDefault, bool logError) {
    if (const BoardRows board = *boardRows ? (*boardRows)() : BoardRows(); board.products) {
        if (const auto* row = tables->productOverrides.find(board, productId)) return row;
    }
    if (const auto* row = tables->products.find(productId)) return row;
    if (const auto* row = findOnItsOwnBoard(productId)) return row;

    if (logError) Log::error("no this Product id: {}", productId);
    // The gold item is sought only among the tables already read, so one of them has to hold it
    // before a default is asked for.
    return hasDefault ? &checked::require(tables->products.find(GlobalData::GOLD_2), "the default product") : nullptr;
}

const cfbt_productCreator* DataCfg::GetProductCreator(int creatorId) {
    if (const BoardRows board = *boardRows ? (*boardRows)() : BoardRows(); board.creators) {
        if (const auto* row = tables->creatorOverrides.find(board, creatorId)) return row;
    }
    return cfbt_productCreators().find(creatorId);
}

// Overrides are appended and replace nothing. With common generators 1 and 2 and an override for
// 2, the list is 1, 2, 2, so the first match for an id is the common row.
std::vector<const cfbt_productCreator*> DataCfg::GetProductCreatorAll(bool isGoldBlack, bool isTower) {
    std::vector<const cfbt_productCreator*> all;
    for (const auto& [id, row] : cfbt_productCreators()) all.push_back(&row);
    if (isGoldBlack || isTower) {
        const auto& overrides = tables->creatorOverrides;
        for (const auto& [id, row] : isTower ? overrides.tower : overrides.goldBlack) all.push_back(&row);
    }
    return all;
}
