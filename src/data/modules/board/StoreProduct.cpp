/*
 * Keeps one product shop per board and creates it on first request. The methods named for the
 * active battle find their board through RowHooks, so a board must be being played when they are
 * called. They edit the shared shop record in place, and the save writes that same record back.
 */
#include "data/modules/board/StoreProduct.h"

#include "config/cf_const.h"
#include "config/rows/RowHooks.h"
#include "framework/time/GTimeServer.h"

namespace DataCenter {
namespace {

BattleType activeBoard() {
    return checked::require(RowHooks::installed().boardPlayed(), "the board being played").type;
}

}  // namespace

std::shared_ptr<StoreProductInfo> StoreProduct::GetStoreProductInfo(BattleType battleType) {
    // This is a reference into the map, so a shop created on the next line is stored there and
    // later calls get the same one.
    std::shared_ptr<StoreProductInfo>& shop = BattleStoreProducts.Edit().getOrAdd(battleType);
    if (!shop) shop = std::make_shared<StoreProductInfo>();
    return shop;
}

bool StoreProduct::IsCanShowStoreProductRedPoint(BattleType battleType) {
    const auto shop = GetStoreProductInfo(battleType);
    if (shop->Products.empty()) return true;
    const DateTime now = GTimeServer::Now();
    // With a refresh hour of 8 and a shop stamped day 120, the dot is off on day 121 at 7:00 and
    // on from 8:00.
    return shop->DayOfYear != now.dayOfYear() && now.hour() >= cf_const::values().storeProductRefreshHour;
}

std::shared_ptr<StoreProductInfo> StoreProduct::GetActiveBattleStoreProductInfo() {
    return GetStoreProductInfo(activeBoard());
}

void StoreProduct::SaveActiveBattleStoreProductInfo() {
    BattleStoreProducts.Set(activeBoard(), GetActiveBattleStoreProductInfo());
}

void StoreProduct::AddActiveBattleStoreProducts(std::vector<std::shared_ptr<StoreProductData>> dataList) {
    const auto shop = GetActiveBattleStoreProductInfo();
    // The counter starts anew with each run, and a purchase finds its cell by number.
    for (const auto& cell : shop->Products) nextIndex = std::max(nextIndex, cell->index + 1);
    for (auto& cell : dataList) {
        cell->index = nextIndex++;
        shop->Products.push_back(std::move(cell));
    }
    SaveActiveBattleStoreProductInfo();
}

void StoreProduct::ClearActiveBattleProducts() {
    GetActiveBattleStoreProductInfo()->Products.clear();
}

bool StoreProduct::IsCanBuyProductInStore(int productId) {
    return std::ranges::any_of(GetActiveBattleStoreProductInfo()->Products,
                               [&](const auto& cell) { return cell->productId == productId && cell->count > 0; });
}

void StoreProduct::changeProduct(int index, int id, int changedCount) {
    const auto shop = GetActiveBattleStoreProductInfo();
    for (const auto& cell : shop->Products) {
        // Both number and product must match. A negative change lowers the stock, and at 0 or
        // below IsCanBuyProductInStore no longer counts the cell.
        if (cell->index == index && cell->productId == id) cell->count += changedCount;
    }
    SaveActiveBattleStoreProductInfo();
}

}  // namespace DataCenter
