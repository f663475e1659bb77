#include "economy/energy/StoreEnergyBuyManager.h"

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/player/Store.h"
#include "data/player/User.h"
#include "framework/time/GTimeCycle.h"
#include "framework/time/GTimeServer.h"

namespace {

constexpr int priceWithoutLadder = 200;

bool isSoldByDialog(const cfbt_storesEnergy& config) {
    return config.storeEnergyFlag == 1;
}

bool isAtFirstPrice(const cfbt_storesEnergy& config) {
    return isSoldByDialog(config) && DB::User().EnergyBuyAllCount < 1;
}

const StoreEnergyBuyInfo* purchasesOf(const cfbt_storesEnergy& config) {
    return DB::Store().StoreEnergyBuyInfoDict.find(DataCenter::formatKey(config.id));
}

}  // namespace

const cfbt_storesEnergy* StoreEnergyBuyManager::GetStoreEnergyConfig() const {
    const auto& rows = DataCfg::cfbt_storesEnergys();
    const auto row = std::ranges::find_if(rows, isSoldByDialog);
    return row == rows.end() ? nullptr : &*row;
}

int StoreEnergyBuyManager::GetBuyEnergyPrice(const cfbt_storesEnergy& config) const {
    const std::vector<int> ladder = config.GetPriceList();
    if (ladder.empty()) {
        Log::error("体力价格配置错误！！！！！！！！");
        return priceWithoutLadder;
    }
    if (isAtFirstPrice(config)) return cf_const::values().FirstShopBuyEnergyGems;
    const StoreEnergyBuyInfo* purchases = purchasesOf(config);
    return ladder[std::clamp(purchases ? purchases->ToDayBuyCount : 0, 0, static_cast<int>(ladder.size()) - 1)];
}

bool StoreEnergyBuyManager::IsEnterCdTime(const cfbt_storesEnergy& config, int64_t& cdTime) const {
    const StoreEnergyBuyInfo* purchases = purchasesOf(config);
    if (!purchases) {
        cdTime = 0;
    } else if (DB::Store().IsToDayCanBuy(config)) {
        cdTime = purchases->NextBuyTime - GTimeServer::GetLocalTimeStamp();
    } else {
        cdTime = GTimeCycle::ins().getSecondsToNextDay();
    }
    return cdTime > 0;
}

void StoreEnergyBuyManager::OnEnergyBuyFinished(const cfbt_storesEnergy& config) {
    if (!isAtFirstPrice(config)) DB::Store().AddStoreEnergyBuyCount(config);
    if (isSoldByDialog(config)) DB::User().addEnergyBuyCount();
}

void StoreEnergyBuyManager::CheckClearToDayData() {
    if (!GTimeCycle::ins().getEverydayState("CheckStoreEnergySwitchDay")) return;
    auto& rows = DB::Store().StoreEnergyBuyInfoDict;
    for (auto& [key, purchases] : rows.Edit()) purchases.ToDayBuyCount = 0;
    rows.Save();
}
