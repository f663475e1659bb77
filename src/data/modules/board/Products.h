#pragma once

#include <vector>

#include "data/records/ProductData.h"
#include "data/store/Saved.h"
#include "enums/BattlePropertyType.h"
#include "enums/BattleType.h"

struct cfbt_product;

namespace DataCenter {

class IProducts : public AbsDataModel {
public:
    // The items of older saves, as is `CommonDatas`.
    SavedMap<BattleType, ProductDataList> SaveProductDatas{this, "saveProductDatas", None, Remote};
    SavedMap<BattleType, std::vector<int>> SaveCreateProductLines{this, "saveCreateProductLines", Save, Remote};
    // Product ids that wait to be put on each board's desk.
    SavedMap<BattleType, std::vector<int>> SaveDeskCache{this, "saveDeskCache", Save, Remote};
    // The local stamp at which each board was last left, or 0.
    SavedMap<BattleType, int64_t> Offtimes{this, "offtimes", Save, Remote};
    DBList<std::shared_ptr<ProductData>> CommonDatas{this, "commonDatas", Save, Remote};
    Saved<bool> HasFreeSpeedup{this, "hasFreeSpeedup", Save, Remote, true};
    Saved<int> AdProductGotCountDay{this, "adProductGotCountDay", Save, Remote};
    // The player's level when each line was first unlocked.
    SavedMap<BattleType, OrderedMap<int, int>> CreatorGotDatas{this, "creatorGotDatas", Save, Remote};
    SavedMap<BattleType, std::vector<ProductCompressData>> CompressDatas{this, "compressDatas", None, Remote};
    DBList<ProductCompressData> CommonCompressDatas{this, "commonCompressDatas", Save, Remote};
    // The highest generator of each line that the board has had.
    SavedMap<BattleType, OrderedMap<int, int>> CreaterIds{this, "createrIds", Save, Remote};
    SavedMap<BattleType, std::vector<int>> GoldBlackCreators{this, "goldBlackCreators", Save, Remote};
};

// The items of every board. Those that belong to no one board and lie in the bag or on the desk are kept in a common
// list, which travels with the player.
class Products final : public IProducts {
public:
    // An item of a board's registry.
    struct LiveItem {
        const ProductData* data;
        const cfbt_product* cfg;
    };

    std::vector<ProductCompressData>& getDatas(BattleType battleType);
    // The common items come first. A board that loads them holds them from then on.
    ProductDataList getDatasWithCommon(BattleType battleType, bool withCommon);
    ProductDataList getCommonDatas() const;
    bool isEmpty(BattleType battleType) { return getDatas(battleType).empty(); }
    // Takes up to `count` open items of that product off the board's saved map, for a board that is not loaded; how
    // many it took.
    int takeOpenMapItems(BattleType battleType, int productId, int count);
    void saveDatas(BattleType battleType);
    // Stores a board's items, in the order given. With no items nothing is written: the board has not loaded.
    void flushToSave(BattleType battleType, BattlePropertyType battlePropertyType, const std::vector<LiveItem>& items,
                     const ProductDataList& cacheNoConfigProducts);
    // Says which board has the true common items. While a side board does, the main board's copies are stale, and
    // its flushes leave the common list alone; it calls this once it has caught up.
    void setCommonHolder(BattleType battleType) { commonHolder = battleType; }
    bool isCommonHolder(BattleType battleType) const { return commonHolder == battleType; }
    // Makes a side board start afresh. The main board is never cleared.
    void clearBattleDatas(BattleType battleType);

    std::vector<int>& getDeskCache(BattleType battleType) { return SaveDeskCache.GetOrCreate(battleType); }
    void addDeskCache(BattleType battleType, int productId, int count = 1);
    void clearDeskCache(BattleType battleType) { SaveDeskCache.Set(battleType, {}); }

    std::vector<int>& getCreateLines(BattleType battleType) { return SaveCreateProductLines.GetOrCreate(battleType); }
    bool canCreateLine(BattleType battleType, int line);
    // Unlocks the lines that a generator makes. Returns one of those that are new, or 0.
    int addCreateLines(BattleType battleType, int productId);
    // The levels that the player has gained since a line was unlocked, or -1.
    int getCreatorLineLevelDelta(BattleType battleType, int line) const;

    OrderedMap<int, int>& getProductCreatorIds(BattleType battleType) { return CreaterIds.GetOrCreate(battleType); }
    void addProductCreaterId(BattleType battleType, const cfbt_product& cfg);

    // The stamp at which the board was last left, or 0.
    int64_t GetOffDeltaTime(BattleType battleType) { return Offtimes.Edit().getOrAdd(battleType); }

    void ReadLocalData() override;
    void WriteLocalData() override;
    void DelLocalData() override;

private:
    void addCreatorGotData(BattleType battleType, int line);
    void oldDataDeal();

    BattleType commonHolder = BattleType::battle;
};

}  // namespace DataCenter
