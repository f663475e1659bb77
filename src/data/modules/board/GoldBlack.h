#pragma once

#include <vector>

#include "data/store/Saved.h"
#include "enums/BattleType.h"

namespace DataCenter {

class IGoldBlack : public AbsDataModel {
public:
    // How often each shop entry was taken since the last refresh.
    SavedMap<int, int> GoldExchangeDict{this, "goldExchangeDict", Save, Remote};
    // A day number, or -1 for never.
    Saved<int64_t> LastExchangeShopRefreshDay{this, "lastExchangeShopRefreshDay", Save, Remote, -1};
    // The cards not yet looked at in the book, by the number of their board.
    SavedMap<int, std::vector<int>> NewGetGoldBlackDict{this, "newGetGoldBlackDict", Save, Remote};
};

// The gold-black exchange shop, and the red dots of the collection book.
class GoldBlack final : public IGoldBlack {
public:
    int GetGoldBlackExchangeCount(int id) const { return GoldExchangeDict.valueOr(id); }

    // Marks a card as new unless it was taken before, so call it before the take is recorded.
    void AddNewGetGoldBlackProduct(BattleType battleType, int productId);
    int GetNewGetGoldBlackCount(BattleType battleType) const;
    int GetNewGetGoldBlackTotalCount() const;
    void RemoveNewGetGoldBlackID(int productId);
};

}  // namespace DataCenter
