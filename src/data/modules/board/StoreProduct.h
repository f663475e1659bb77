#pragma once

#include <memory>
#include <vector>

#include "data/records/StoreProductData.h"
#include "data/store/Saved.h"

namespace DataCenter {

class IStoreProduct : public AbsDataModel {
public:
    SavedMap<BattleType, std::shared_ptr<StoreProductInfo>> BattleStoreProducts{this, "battleStoreProducts", Save,
                                                                                Remote};
    // Extra cells bought.
    Saved<int> BuySlot{this, "buySlot", Save, Remote};
};

// The product shop of each board.
class StoreProduct final : public IStoreProduct {
public:
    // A board without a shop gets an empty one, which is not saved.
    std::shared_ptr<StoreProductInfo> GetStoreProductInfo(BattleType battleType);
    // Whether the shop has new stock to show.
    bool IsCanShowStoreProductRedPoint(BattleType battleType);

    // The rest works on the board being played.
    std::shared_ptr<StoreProductInfo> GetActiveBattleStoreProductInfo();
    void SaveActiveBattleStoreProductInfo();
    // Numbers the cells, appends them and saves.
    void AddActiveBattleStoreProducts(std::vector<std::shared_ptr<StoreProductData>> dataList);
    // Does not save.
    void ClearActiveBattleProducts();
    bool IsCanBuyProductInStore(int productId);
    void changeProduct(int index, int id, int changedCount);

private:
    int nextIndex = 0;
};

}  // namespace DataCenter
