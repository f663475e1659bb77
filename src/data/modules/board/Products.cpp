/*
 * Loads and stores the items of each board as compressed records, split between the board's own
 * list and the common list that is shared across boards. getDatasWithCommon joins the two and
 * makes the board the common holder; flushToSave splits them again, and uses the holder to keep
 * stale copies of the main board out of the common list. The rest tracks desk items, unlocked
 * product lines and the best generator of each line. Reading and writing also convert the lists of
 * older saves.
 */
#include "data/modules/board/Products.h"

#include "config/queries/CfgProductUtils.h"
#include "config/rows/ProductRows.h"
#include "data/DBUtils.h"
#include "data/player/User.h"
#include "data/store/OwnLayout.h"
#include "framework/utils/ListExtend.h"
#include "platform/core/Lists.h"

namespace DataCenter {
namespace {

constexpr const char* readErrorPrefix = "Products.saveProductDatas: ";

// The test relies on the order of the enum: values below `battle` stand for items of no one board.
// It reads `cfg`, which is why items without a row are handed to flushToSave separately.
bool isCommon(const Products::LiveItem& item) {
    return item.data->pState != ProductPutState::Map && item.cfg->battleType < BattleType::battle;
}

// Gold-black and tower boards never load the common items, so they have none to give back.
bool carriesCommonItems(BattlePropertyType kind) {
    return kind != BattlePropertyType::GoldBlack && kind != BattlePropertyType::Tower;
}

}  // namespace

std::vector<ProductCompressData>& Products::getDatas(BattleType battleType) {
    return DBUtils::GetValueByBattleType(CompressDatas.Edit(), battleType, {this, &Products::saveDatas});
}

ProductDataList Products::getDatasWithCommon(BattleType battleType, bool withCommon) {
    ProductDataList items;
    if (withCommon) {
        items = getCommonDatas();
        // Loading has a side effect: once a side board takes the common items, flushes of the main
        // board skip the common list until the main board is the holder again.
        setCommonHolder(battleType);
    }
    const ProductDataList own = ProductCompressDataManager::GetProductDatas(getDatas(battleType));
    items.insert(items.end(), own.begin(), own.end());
    return items;
}

ProductDataList Products::getCommonDatas() const {
    ProductDataList items = ProductCompressDataManager::GetProductDatas(CommonCompressDatas);
    // flushToSave reads this mark to return an item without a config row to the common list.
    for (const auto& item : items) item->isShared = true;
    return items;
}

int Products::takeOpenMapItems(BattleType battleType, int productId, int count) {
    int taken = 0;
    std::erase_if(getDatas(battleType), [&](const ProductCompressData& record) {
        // Once enough are taken the remaining records are kept unread: with a count of 2 and three
        // matches, the third stays. A count of 0 or less takes nothing and saves nothing.
        if (taken >= count) return false;
        // The item is read from a copy, so the records that stay are not altered by the check.
        ProductCompressData copy = record;
        ProductData item;
        item.Deserialize(copy);
        if (item.id != productId || item.pState != ProductPutState::Map || item.state != ProductState::Open)
            return false;
        ++taken;
        return true;
    });
    if (taken > 0) saveDatas(battleType);
    return taken;
}

void Products::saveDatas(BattleType battleType) {
    OwnLayout::save(*Asse, CompressDatas, battleType);
}

void Products::flushToSave(BattleType battleType, BattlePropertyType battlePropertyType,
                           const std::vector<LiveItem>& items, const ProductDataList& cacheNoConfigProducts) {
    if (items.empty()) return;
    const bool usesCommon = carriesCommonItems(battlePropertyType);
    std::vector<ProductCompressData> own, common;
    // One counter runs across both lists, so the numbers keep the overall order. For a common, an
    // own and another common item, the common list gets 0 and 2 and the own list gets 1; items
    // without a row continue from 3.
    int sortId = 0;
    for (const LiveItem& item : items) {
        auto& list = usesCommon && isCommon(item) ? common : own;
        item.data->Serialize(sortId++, list.emplace_back());
    }
    // Without its row an item cannot say where it belongs, so it stays in the list it came from: a shared one moved
    // to a side board would go when that board ends.
    for (const auto& unknown : cacheNoConfigProducts) {
        unknown->Serialize(sortId++, (usesCommon && unknown->isShared ? common : own).emplace_back());
    }

    // Even when stale, the common items have been sorted out of `own` and are simply dropped here.
    // Put into `own`, they would exist twice, once in the common list and once on the main board.
    const bool isStale = battleType == BattleType::battle && commonHolder != BattleType::battle;
    if (usesCommon && !isStale) CommonCompressDatas.Set(std::move(common));
    CompressDatas.Edit().set(battleType, std::move(own));
    saveDatas(battleType);
}

void Products::clearBattleDatas(BattleType battleType) {
    // The main board joins the board list only when the server's time arrives, which may be long after play began.
    if (battleType == BattleType::battle) return;
    CompressDatas.Edit().set(battleType, {});
    saveDatas(battleType);
    SaveCreateProductLines.Set(battleType, {});
    clearDeskCache(battleType);
    CreaterIds.Set(battleType, {});
    Offtimes.Set(battleType, 0);
}

void Products::addDeskCache(BattleType battleType, int productId, int count) {
    std::vector<int>& cache = getDeskCache(battleType);
    // A negative count would turn into a huge unsigned size, so it is raised to 0 and adds
    // nothing.
    cache.insert(cache.end(), std::max(count, 0), productId);
    SaveDeskCache.SaveEntry(battleType);
}

bool Products::canCreateLine(BattleType battleType, int line) {
    return lists::contains(getCreateLines(battleType), line);
}

int Products::addCreateLines(BattleType battleType, int productId) {
    const std::vector<int> lines = CfgProductUtils::getCreateLines(productId);
    if (lines.empty()) return 0;
    std::vector<int> newLines;
    for (const int line : lines) {
        if (canCreateLine(battleType, line)) continue;
        getCreateLines(battleType).push_back(line);
        newLines.push_back(line);
        addCreatorGotData(battleType, line);
    }
    SaveCreateProductLines.SaveEntry(battleType);
    return newLines.empty() ? 0 : ListExtend::Random(newLines);
}

void Products::addCreatorGotData(BattleType battleType, int line) {
    // A level recorded earlier is kept, and the entry is saved only when one was added.
    if (CreatorGotDatas.GetOrCreate(battleType).tryAdd(line, DB::User().Level)) CreatorGotDatas.SaveEntry(battleType);
}

int Products::getCreatorLineLevelDelta(BattleType battleType, int line) const {
    const OrderedMap<int, int>* levels = CreatorGotDatas.find(battleType);
    // A line unlocked at level 12 gives 3 at level 15. 0 means no level gained since, so -1 is
    // left to mean that no level was recorded.
    return levels && levels->contains(line) ? DB::User().Level - levels->at(line) : -1;
}

void Products::addProductCreaterId(BattleType battleType, const cfbt_product& cfg) {
    OrderedMap<int, int>& highest = getProductCreatorIds(battleType);
    // Within a line the larger product id counts as the higher generator: with 203 known, 201 and
    // 203 change nothing, while 204 replaces it and is saved.
    if (const int* known = highest.find(cfg.productLineID); known && *known >= cfg.id) return;
    highest.set(cfg.productLineID, cfg.id);
    CreaterIds.SaveEntry(battleType);
}

void Products::ReadLocalData() {
    OwnLayout::read(*Asse, SaveProductDatas, readErrorPrefix);
    OwnLayout::read(*Asse, CompressDatas, readErrorPrefix);
    // Both reads must come first, because the conversion runs only if no compressed list was
    // found.
    oldDataDeal();
}

void Products::WriteLocalData() {
    OwnLayout::write(*Asse, CompressDatas);
    Asse->DeleteEntries("saveProductDatas");
    oldDataDeal();
}

void Products::DelLocalData() {
    Asse->DeleteEntries("compressDatas");
    Asse->DeleteEntries("saveProductDatas");
}

// Moves the items of older saves into the compressed lists.
void Products::oldDataDeal() {
    // A single compressed list is enough to skip this step, so old items cannot overwrite newer
    // ones.
    if (CompressDatas->empty()) {
        for (const auto& [board, items] : SaveProductDatas) {
            CompressDatas.Edit().set(board, ProductCompressDataManager::GetProductCompressDatas(items));
            // The new form is saved before the old entry is deleted, so the items are not left
            // without a stored copy in between.
            saveDatas(board);
            Asse->Delete(OwnLayout::keyOf(SaveProductDatas, board));
        }
    }
    if (CommonDatas->empty()) return;
    // If the common list already has items, the old ones are discarded below, not merged.
    if (CommonCompressDatas->empty()) {
        CommonCompressDatas.Set(ProductCompressDataManager::GetProductCompressDatas(CommonDatas));
    }
    // Left in place, the old list would be granted again whenever the common list ran empty.
    CommonDatas.Clear();
    Asse->Delete("commonDatas");
}

}  // namespace DataCenter
