/*
 * Filters the shared tables down to the rows of one board and keeps the result per board and row
 * type. Each public getter names a table and goes through `listView` or `keyedView` into `viewOf`,
 * which refills a view when the revision of `DataCfg` has moved since the last fill. Views hold
 * addresses of rows inside the tables, so they are only as good as the tables they were built
 * from.
 */
#include "config/queries/BtConfigManager.h"

#include "config/rows/ActivityRows.h"
#include "config/rows/OrderRows.h"
#include "config/rows/RoomRows.h"
#include "config/rows/StoryRows.h"
#include "platform/core/Log.h"
#include "platform/core/PerRun.h"

namespace {

// Both members are rewritten in place on a refill, so a reference got earlier shows the new rows
// afterwards.
template <class View>
struct CachedView {
    View view;
    // Of the tables, when the view was built.
    int revision = -1;
};

template <class View>
PerRun<std::map<BattleType, CachedView<View>>> caches;

// The cache is keyed by view type and board alone. Neither the table nor `withSharedRows` is part
// of the key, so one view type must keep being asked for with the same table and the same flag, or
// the first caller's rows would answer the second.
template <class View, class Row>
const View& viewOf(const std::vector<Row>& table, BattleType board, bool withSharedRows) {
    auto& [view, revision] = (*caches<View>)[board];
    // `exchange` stores the current revision and hands back the old one, so a stale view is marked
    // fresh here and must be refilled below before it is returned.
    if (std::exchange(revision, DataCfg::revision()) == DataCfg::revision()) return view;

    view.clear();
    for (const Row& row : table) {
        const bool isShared = withSharedRows && row.getBattleType() == BattleType::anyBattle;
        if (row.getBattleType() != board && !isShared) continue;
        // A list takes rows with repeated ids too. In a keyed view a refused id is logged and the
        // loop goes on, so a duplicate does not cost the board its other rows.
        if constexpr (std::same_as<View, BtConfigManager::ListView<Row>>) {
            view.push_back(&row);
        } else if (!view.tryAdd(row.getId(), &row)) {
            Log::error("Board {} has two rows of {} with the id {}", board, nameOf<Row>(), row.getId());
        }
    }
    return view;
}

template <class Row>
const auto& listView(const std::vector<Row>& table, BattleType board, bool allowGlobalUse = false) {
    return viewOf<BtConfigManager::ListView<Row>>(table, board, allowGlobalUse);
}

template <class Row>
const auto& keyedView(const std::vector<Row>& table, BattleType board) {
    return viewOf<BtConfigManager::KeyedView<Row>>(table, board, false);
}

}  // namespace

auto BtConfigManager::GetCf_ancients(BattleType battleType) -> const KeyedView<cf_ancients>& {
    return keyedView(DataCfg::cf_ancientss(), battleType);
}

auto BtConfigManager::GetCf_ancient_step(BattleType battleType) -> const ListView<cf_ancient_step>& {
    return listView(DataCfg::cf_ancient_steps(), battleType, true);
}

auto BtConfigManager::GetCfbt_orders(BattleType battleType) -> const ListView<cfbt_order>& {
    return listView(DataCfg::cfbt_orders(), battleType);
}

auto BtConfigManager::GetCfbt_orderDays(BattleType battleType) -> const KeyedView<cfbt_orderDays>& {
    return keyedView(DataCfg::cfbt_orderDayss(), battleType);
}

auto BtConfigManager::GetCfbt_orderQualitys(BattleType battleType) -> const ListView<cfbt_orderQuality>& {
    return listView(DataCfg::cfbt_orderQualitys(), battleType);
}

auto BtConfigManager::GetCfbt_orderQualityCreators(BattleType battleType) -> const ListView<cfbt_orderQualityCreator>& {
    return listView(DataCfg::cfbt_orderQualityCreators(), battleType);
}

auto BtConfigManager::GetCfbt_orderRolesProducts(BattleType battleType) -> const ListView<cfbt_orderRolesProducts>& {
    return listView(DataCfg::cfbt_orderRolesProductss(), battleType);
}

auto BtConfigManager::GetCfbt_orderSpecials(BattleType battleType) -> const KeyedView<cfbt_orderSpecial>& {
    return keyedView(DataCfg::cfbt_orderSpecials(), battleType);
}

auto BtConfigManager::GetCf_storyChapters(BattleType battleType) -> const ListView<cf_storyChapter>& {
    return listView(DataCfg::cf_storyChapters(), battleType);
}

auto BtConfigManager::GetCf_storyRandomDialog(BattleType battleType) -> const ListView<cf_storyRandomDialog>& {
    return listView(DataCfg::cf_storyRandomDialogs(), battleType);
}

auto BtConfigManager::GetCf_dailyEventLib(BattleType battleType) -> const ListView<cf_dailyEventLib>& {
    return listView(DataCfg::cf_dailyEventLibs(), battleType);
}
