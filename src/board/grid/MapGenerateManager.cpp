#include "board/grid/MapGenerateManager.h"

#include "board/grid/LevelCompensation.h"
#include "board/grid/MapManager.h"
#include "board/grid/MapSearchManager.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductSearchManager.h"
#include "board/save/BattleDataSaveRobot.h"
#include "config/DataCfg.h"
#include "config/GlobalData.h"
#include "config/rows/BoardRows.h"
#include "config/rows/ProductRows.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtils.h"
#include "services/analytics/CrashReportBridge.h"
#include "services/analytics/LogEvent.h"

namespace {

// Reads "item,state[,unlockLv[,box2state]]". Null for a cell without an item.
std::shared_ptr<ProductData> readCell(std::string_view text) {
    const std::vector<int> numbers = GUtils::strSplit2Int(text, ',');
    if (numbers.empty() || numbers[0] == 0) return nullptr;

    const auto data = ProductManager::GetProductData(numbers[0], ProductState{numbers.at(1)}, ProductPutState::Map);
    if (numbers.size() > 2) data->unlockLv = numbers[2];
    if (numbers.size() > 3 && ProductState{numbers[3]} != ProductState::Box) data->box2state = ProductState{numbers[3]};
    return data;
}

}  // namespace

bool MapGenerateManager::mapCreate() {
    DataCenter::Products& saved = DB::Products();
    const bool withCommon = battle->config().HasWithCommonProduct;
    const bool isNew = isNewMap();

    if (isNew || saved.isEmpty(battle->battleType())) {
        isNew ? originalCreate() : recoverCreator();
        if (withCommon) {
            saved.setCommonHolder(battle->battleType());
            recover(saved.getCommonDatas());
        }
    } else {
        recover(saved.getDatasWithCommon(battle->battleType(), withCommon));
        battle->productSearchManager()->checkAloneBoxProducts();
    }
    checkDeskCache();
    return isNew;
}

// A board that has had generators but has no items has lost its save, and is not begun again.
bool MapGenerateManager::isNewMap() const {
    if (isDoorOnly()) return true;
    if (!DB::Products().isEmpty(battle->battleType())) return false;
    return DB::User().Level == 1 || DB::Products().getProductCreatorIds(battle->battleType()).empty();
}

bool MapGenerateManager::isDoorOnly() const {
    if (battle->isMain() || DB::Products().getDatas(battle->battleType()).size() != 1) return false;
    return DB::Products().getDatasWithCommon(battle->battleType(), false).at(0)->id == GlobalData::PRODUCT_DOOR;
}

void MapGenerateManager::originalCreate() {
    int count = 0;
    for (const auto& data : getOriginalDatas()) {
        if (battle->productManager()->createOriginalBydata(data, battle->mapManager()->getTile(data->row, data->col)))
            ++count;
    }
    if (battle->isGoldBlack()) {
        for (const int id : battle->goldBlackNewMapCreaterIds()) createAnywhere(id);
    }
    LogEvent::ins().New_Map_Create(battle->battleType(), count, battle->isReopen(),
                                   DB::BattleArea().getReopenCount(battle->battleType()));
}

MapGenerateManager::Records MapGenerateManager::getOriginalDatas() const {
    Records records;
    for (const cfbt_map& row : DataCfg::cfbt_maps()) {
        if (row.map != battle->battleType() || row.row >= battle->config().MapRow) continue;
        for (int col = 0; col < battle->config().MapCol; ++col) {
            const auto data = readCell(row.cell(col));
            if (!data) continue;
            data->row = row.row;
            data->col = col;
            records.push_back(data);
        }
    }
    return records;
}

// The map comes first, so that what overflows from the bag can take none of its tiles.
void MapGenerateManager::recover(Records allDatas) {
    const auto isOnMap = [](const auto& data) { return data->pState == ProductPutState::Map; };
    std::ranges::stable_sort(
        allDatas, {}, [&](const auto& data) { return isOnMap(data) ? std::pair(0, 0) : std::pair(1, data->sort); });
    for (const auto& data : allDatas) {
        const Ref<MapTile> tile = isOnMap(data) ? battle->mapManager()->getTile(data->row, data->col) : nullptr;
        battle->productManager()->createRecover(data, tile, true);
    }
    Log::debug("recover tiles count: {}", allDatas.size());
}

void MapGenerateManager::recoverCreator() {
    CrashReportBridge::LogException(
        fmt::format("battleType: {} recover id: {}", battle->battleType(), GTimeServer::SelfDeviceId()));
    for (const int id : DB::Products().getProductCreatorIds(battle->battleType()).values()) {
        const cfbt_product* cfg = DataCfg::GetProduct(id);
        if (!cfg || !cfg->itemReward.empty()) continue;
        Log::info("ProducterIdsCopy recover: {}", id);
        createAnywhere(id);
    }
}

void MapGenerateManager::createAnywhere(int id) {
    const Ref<MapTile> tile = battle->mapSearchManager()->findRandomEmptyTile();
    battle->productManager()->createOriginalRecover(id, tile, ProductState::Open,
                                                    tile ? ProductPutState::Map : ProductPutState::Desk);
}

void MapGenerateManager::checkDeskCache() {
    // Until it has caught up with a side board's shared items, the main board would take new ones for stale.
    if (battle->isMain() && !DB::Products().isCommonHolder(battle->battleType())) return;

    emptyDeskCache(battle->battleType());
    // Rewards for a kind of board wait under that kind while there is no such board.
    if (battle->battlePropertyType() == BattlePropertyType::Time) emptyDeskCache(BattleType::timeBattle);
    if (battle->battlePropertyType() == BattlePropertyType::GoldBlack) emptyDeskCache(BattleType::goldBlack);
}

void MapGenerateManager::emptyDeskCache(BattleType cache) {
    const std::vector<int> ids = DB::Products().getDeskCache(cache);
    if (ids.empty()) return;
    for (const int id : ids) {
        battle->productManager()->createOriginalRecover(id, nullptr, ProductState::Open, ProductPutState::Desk);
    }
    // Once the cache is cleared, the board's save is the only record of them.
    battle->battleDataSaveRobot()->save();
    DB::Products().clearDeskCache(cache);
}

void MapGenerateManager::checkLevelCompensate() {
    if (!battle->isMain() || !LevelCompensation(*battle->productManager()).run()) return;
    checkDeskCache();
    // The level records have been rewritten and no longer tell what was missing: the board's save must hold it now.
    battle->battleDataSaveRobot()->save();
}
