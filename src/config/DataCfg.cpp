// The tables that are loaded whole at the start. Items and generators are looked up in DataCfgProducts.cpp.

#include "config/DataCfg.h"

#include <algorithm>

#include "config/ConfigLoader.h"
#include "config/rows/AllRows.h"
#include "platform/core/PerRun.h"

namespace {

struct Tables {
// `CONFIG_TABLES` is expanded here into fields, and below into loaders and accessors, so a new
// table needs only its line in the list.
#define KEYED(Row, table, Key) OrderedMap<Key, Row> table;
#define LIST(Row, table) std::vector<Row> table;
    CONFIG_TABLES(KEYED, LIST)
#undef KEYED
#undef LIST

    // Tables that were read anew, kept for those who still hold their rows.
    std::vector<std::shared_ptr<void>> retired;
    int revision = 0;
};

PerRun<Tables> tables;

template <class Table>
void load(Table& table, std::string_view name) {
    // The old table is moved to the heap, not destroyed, as pointers to its rows may still be in
    // use. On the first load there is nothing to keep.
    if (!table.empty()) tables->retired.push_back(std::make_shared<Table>(std::move(table)));
    table = ConfigLoader::loadOrEmpty<Table>(name);
}

struct TableLoader {
    std::string_view name;
    void (*load)();
};

// The lambda captures nothing, so it fits a plain function pointer and the array can be constexpr.
// It reaches the tables anew on each call.
#define LOADER(Row, table, ...) {#Row, [] { load(tables->table, #Row); }},
constexpr TableLoader loaders[] = {CONFIG_TABLES(LOADER, LOADER)};
#undef LOADER

}  // namespace

#define KEYED(Row, table, Key)                     \
    const OrderedMap<Key, Row>& DataCfg::table() { \
        return tables->table;                      \
    }
#define LIST(Row, table)                       \
    const std::vector<Row>& DataCfg::table() { \
        return tables->table;                  \
    }
CONFIG_TABLES(KEYED, LIST)
#undef KEYED
#undef LIST

void DataCfg::Init() {
    for (const TableLoader& loader : loaders) loader.load();
    ++tables->revision;
}

void DataCfg::reload(std::string_view table) {
    // Before `Init` no table has been read, and `Init` will read them all anyway.
    if (revision() == 0) return;
    const auto loader = std::ranges::find(loaders, table, &TableLoader::name);
    // The exact name goes first: "cfbt_productLine" has a loader of its own, while
    // "cfbt_product_battle" has none and makes all items load anew.
    if (loader != std::end(loaders)) {
        loader->load();
    } else if (table.starts_with("cfbt_product")) {
        reloadProducts();
    }
    ++tables->revision;
}

int DataCfg::revision() {
    return tables->revision;
}
