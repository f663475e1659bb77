#pragma once

#include <vector>

#include "config/DataCfg.h"

// The rows of one board, from the tables that hold the rows of all. Views keep the order of the file.
// For a keyed view, `valueOr(id)` gives the row or null.
class BtConfigManager {
public:
    template <class Row>
    using ListView = std::vector<const Row*>;
    template <class Row>
    using KeyedView = OrderedMap<int, const Row*>;

    static const KeyedView<cf_ancients>& GetCf_ancients(BattleType battleType);
    // The only view that also holds the rows of `anyBattle`.
    static const ListView<cf_ancient_step>& GetCf_ancient_step(BattleType battleType);
    static const ListView<cfbt_order>& GetCfbt_orders(BattleType battleType);
    static const KeyedView<cfbt_orderDays>& GetCfbt_orderDays(BattleType battleType);
    static const ListView<cfbt_orderQuality>& GetCfbt_orderQualitys(BattleType battleType);
    static const ListView<cfbt_orderQualityCreator>& GetCfbt_orderQualityCreators(BattleType battleType);
    static const ListView<cfbt_orderRolesProducts>& GetCfbt_orderRolesProducts(BattleType battleType);
    static const KeyedView<cfbt_orderSpecial>& GetCfbt_orderSpecials(BattleType battleType);
    static const ListView<cf_storyChapter>& GetCf_storyChapters(BattleType battleType);
    static const ListView<cf_storyRandomDialog>& GetCf_storyRandomDialog(BattleType battleType);
    static const ListView<cf_dailyEventLib>& GetCf_dailyEventLib(BattleType battleType);
};
