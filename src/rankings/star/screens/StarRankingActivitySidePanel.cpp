/*
 * Picks three rows of the standings around the player, fills the panel's items with them and
 * starts the player's row climbing past a neighbour.
 */
#include "rankings/star/screens/StarRankingActivitySidePanel.h"

#include "config/rows/RankingRows.h"
#include "framework/language/LanguageExtend.h"
#include "rankings/star/StarRankingActivityMgr.h"
#include "rankings/star/screens/StarRankingActivityItem.h"

COMPONENT(StarRankingActivitySidePanel);

namespace {

constexpr int slotCount = 3;

// The first row of that rank, if the standings have one.
std::optional<StarRankingData> rowOfRank(const std::vector<StarRankingData>& datas, int rank) {
    for (const StarRankingData& row : datas) {
        if (row.ranking == rank) return row;
    }
    return std::nullopt;
}

}  // namespace

void StarRankingActivitySidePanel::show(const std::vector<StarRankingData>& datas, const StarRankingData& selfData) {
    // The slots below index three items, so a panel with fewer shows nothing.
    if (std::ssize(items) < slotCount) return;
    if (const cf_starRanking* cfg = StarRankingActivityMgr::ins().cfgStarRanking())
        LanguageExtend::SetLang(titleTxt, cfg->name);
    const int rank = selfData.ranking;
    std::array<std::optional<StarRankingData>, slotCount> slots;
    int ownSlot = 2;
    int passedSlot = -1;
    // In last place there is nobody below to pass: the two places above are shown and passedSlot
    // stays -1, so nothing climbs.
    if (selfData.selfIsLastRank) {
        slots = {rowOfRank(datas, rank - 2), rowOfRank(datas, rank - 1), selfData};
    } else if (rank == 1) {
        // In first place the slots are 2, own, 3, and the player's row climbs past the second.
        slots = {rowOfRank(datas, 2), selfData, rowOfRank(datas, 3)};
        ownSlot = 1;
        passedSlot = 0;
    } else {
        // At place 5 the slots are 4, 6, own: the player starts at the bottom and climbs past 6.
        slots = {rowOfRank(datas, rank - 1), rowOfRank(datas, rank + 1), selfData};
        passedSlot = 1;
    }
    // A place that the standings lack leaves its slot empty.
    for (int i = 0; i < slotCount; ++i) {
        items[i]->node()->setActive(slots[i].has_value());
        if (slots[i]) items[i]->Init(*slots[i], false, false, false, true);
    }
    if (passedSlot >= 0) startRoutine(climb(items[ownSlot]->node(), items[passedSlot]->node()));
}
