/*
 * Keeps, per board, the ids of cards that count as new: adds them on a first take, counts them,
 * and removes them by id. The Battle model decides whether a card was taken before.
 */
#include "data/modules/board/GoldBlack.h"

#include "data/modules/board/Battle.h"
#include "platform/core/Lists.h"

namespace DataCenter {

void GoldBlack::AddNewGetGoldBlackProduct(BattleType battleType, int productId) {
    if (DB::Battle().IsGetThisGoldBlack(productId)) return;
    const int board = static_cast<int>(battleType);
    NewGetGoldBlackDict.Edit().getOrAdd(board).push_back(productId);
    NewGetGoldBlackDict.SaveEntry(board);
}

int GoldBlack::GetNewGetGoldBlackCount(BattleType battleType) const {
    return static_cast<int>(NewGetGoldBlackDict.valueOr(static_cast<int>(battleType)).size());
}

int GoldBlack::GetNewGetGoldBlackTotalCount() const {
    int total = 0;
    for (const auto& [board, cards] : NewGetGoldBlackDict) total += static_cast<int>(cards.size());
    return total;
}

void GoldBlack::RemoveNewGetGoldBlackID(int productId) {
    for (auto& [board, cards] : NewGetGoldBlackDict.Edit()) {
        // At most one copy goes from each board's list, and the caller need not know the board.
        lists::eraseFirst(cards, productId);
    }
    NewGetGoldBlackDict.Save();
}

}  // namespace DataCenter
