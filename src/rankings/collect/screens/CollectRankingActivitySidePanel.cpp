/*
 * Picks three rows from the standings, fills the panel's three items with them and starts the
 * climb of the player's row past a neighbour. The choice of rows and the slots given to the
 * animation depend on each other, so they must change together.
 */
#include "rankings/collect/screens/CollectRankingActivitySidePanel.h"

#include "rankings/collect/screens/CollectRankingActivityItem.h"

COMPONENT(CollectRankingActivitySidePanel);

namespace {

constexpr int slotCount = 3;

// The first row of that rank; a row with no name when the standings have none.
CollectRankingData rowOfRank(const std::vector<CollectRankingData>& datas, int rank) {
    for (const CollectRankingData& row : datas) {
        if (row.ranking == rank) return row;
    }
    CollectRankingData none;
    none.ranking = rank;
    return none;
}

}  // namespace

void CollectRankingActivitySidePanel::Show(const std::vector<CollectRankingData>& datas,
                                           const CollectRankingData& selfData) {
    if (std::ssize(items) < slotCount) return;
    const int rank = selfData.ranking;
    // A rank of 0 or below is laid out as first place too.
    const bool isFirst = rank <= 1;
    const std::array<CollectRankingData, slotCount> slots =
        isFirst ? std::array{rowOfRank(datas, 2), selfData, rowOfRank(datas, 3)}
                : std::array{rowOfRank(datas, rank - 1), rowOfRank(datas, rank + 1), selfData};
    // Rank 5 fills the slots with ranks 4, 6 and 5, and slot 2 climbs past slot 1. Rank 1 fills
    // them with 2, 1 and 3, and slot 1 climbs past slot 0.
    for (int i = 0; i < slotCount; ++i) {
        items[i]->Init(slots[i], false);
        items[i]->node()->setActive(!slots[i].name.empty() || slots[i].isOwn);
    }
    const int ownSlot = isFirst ? 1 : 2;
    const int passedSlot = isFirst ? 0 : 1;
    startRoutine(climb(items[ownSlot]->node(), items[passedSlot]->node()));
}
