/*
 * Charges for the energy store's rows and for the energy dialog's offers, then grants what was
 * paid for. Each sale builds a `paid` callback first and hands it to the payment, so goods, log
 * entry and purchase count follow once that callback runs. The per-row records in
 * StoreEnergyBuyInfoDict link the sales: their day count picks the step of the price ladder and
 * their NextBuyTime sets the wait. CheckClearToDayData has to run before a price is read, or a new
 * day starts at the old step.
 */
#include "economy/energy/StoreEnergyBuyManager.h"

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/DBUtils.h"
#include "data/player/Store.h"
#include "data/player/User.h"
#include "economy/EconomyNews.h"
#include "economy/ads/Ads.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/time/GTimeCycle.h"
#include "framework/time/GTimeServer.h"
#include "services/analytics/LogEvent.h"

namespace {

// Stands in when a row's price list is empty, in whichever currency the row takes.
constexpr int priceWithoutLadder = 200;

bool isSoldByDialog(const cfbt_storesEnergy& config) {
    return config.storeEnergyFlag == 1;
}

// Holds only for the dialog's row, and only while EnergyBuyAllCount is still 0.
bool isAtFirstPrice(const cfbt_storesEnergy& config) {
    return isSoldByDialog(config) && DB::User().EnergyBuyAllCount < 1;
}

StoreEnergyBuyType buyTypeOf(const cfbt_storesEnergy& config) {
    return static_cast<StoreEnergyBuyType>(config.buyType);
}

const char* logNameOf(const cfbt_storesEnergy& config) {
    switch (buyTypeOf(config)) {
        case StoreEnergyBuyType::Gems: return "Gems";
        case StoreEnergyBuyType::Ad: return "Ad";
        case StoreEnergyBuyType::Gold: return "Coins";
    }
    // Reached for a buyType outside the enum, since the cast in buyTypeOf checks nothing.
    return "unknown";
}

void reportEnergy(MyItemType kind, int amount, int price, const std::string& paidWith) {
    LogEvent::ins().Shoping_Item_Reward(fmt::format("{0}|{1}", static_cast<int>(kind), amount), price, paidWith);
}

// Null while the row has no record, which callers read as no purchases and no wait.
const StoreEnergyBuyInfo* purchasesOf(const cfbt_storesEnergy& config) {
    return DB::Store().StoreEnergyBuyInfoDict.find(DataCenter::formatKey(config.id));
}

}  // namespace

void StoreEnergyBuyManager::Buy(const cfbt_storesEnergy& config, Vec2 from, Callback<> bought) {
    const std::vector<RewardData> rewards = RewardUtils::GetRewardsByRewardID(config.rewardId, true, true);
    if (rewards.empty()) return;
    // Only the first reward is sold; further ones in the list are ignored.
    const RewardData goods = rewards.front();
    const int price = GetBuyEnergyPrice(config);
    // The row is captured by reference, so it must outlive the payment or the ad. The price is
    // captured by value, so the log shows what was charged even though counting the purchase can
    // move the ladder on. `bought` comes last, so a view that refreshes in it reads the new count.
    const Callback<> paid{[this, &config, goods, price, from, bought] {
        EconomyNews::grantBought({goods}, goods.type == RewardType::Product ? "store" : "Shopping", from);
        LogEvent::ins().Shoping_Item_Reward(fmt::format("{0}|{1}", goods.id, goods.count), price, logNameOf(config));
        OnEnergyBuyFinished(config);
        bought();
    }};
    switch (buyTypeOf(config)) {
        case StoreEnergyBuyType::Gems: return DB::User().changeItem(MyItemType::Gems, -price, "ShoppingEnergy", paid);
        case StoreEnergyBuyType::Gold: return DB::User().changeItem(MyItemType::Gold, -price, "ShoppingEnergy", paid);
        case StoreEnergyBuyType::Ad:
            // The price is not charged here; it only reaches the log.
            if (DBUtils::CheckLoginAndNet()) Ads::rewardShow(ADPlacementReward::StoreAdExchangeGems, paid);
            return;
    }
    // Each case above returns, so only an unmatched buyType gets here, and nothing is charged or
    // granted.
    Log::error("Energy store row {} has the unknown buyType {}", config.id, config.buyType);
}

void StoreEnergyBuyManager::BuyEnergy(MyItemType kind, Vec2 from, Callback<> bought) {
    const cfbt_storesEnergy* config = GetStoreEnergyConfig();
    if (!config) return;
    CheckClearToDayData();
    const int price = GetBuyEnergyPrice(*config);
    const Callback<> paid{[this, config, kind, price, from, bought] {
        const int amount = cf_const::values().energyGotByGem;
        OnEnergyBuyFinished(*config);
        EconomyNews::grantEnergy(kind, amount, "BuyEnergy", from);
        reportEnergy(kind, amount, price, "Gems");
        bought();
    }};
    const char* tag = kind == MyItemType::Energy ? "BuyEnergy" : "GetLimitedEnergy";
    DB::User().changeItem(MyItemType::Gems, -price, tag, paid);
}

// Does not call OnEnergyBuyFinished, so watching an ad leaves the gem price and the day count of
// the dialog's row as they were.
void StoreEnergyBuyManager::WatchForEnergy(MyItemType kind, Vec2 from, Callback<> watched) {
    const Callback<> paid{[kind, from, watched] {
        const int amount = cf_const::values().energyGotByAd;
        EconomyNews::grantEnergy(kind, amount, "AdsEnergy", from);
        reportEnergy(kind, amount, 1, "Ad");
        watched();
    }};
    using enum ADPlacementReward;
    Ads::rewardShow(kind == MyItemType::Energy ? AdEnergy : GetLimitedEnergy, paid);
}

const cfbt_storesEnergy* StoreEnergyBuyManager::GetStoreEnergyConfig() const {
    const auto& rows = DataCfg::cfbt_storesEnergys();
    // With several flagged rows, the first in table order wins.
    const auto row = std::ranges::find_if(rows, isSoldByDialog);
    return row == rows.end() ? nullptr : &*row;
}

int StoreEnergyBuyManager::GetBuyEnergyPrice(const cfbt_storesEnergy& config) const {
    const std::vector<int> ladder = config.GetPriceList();
    if (ladder.empty()) {
        Log::error("体力价格配置错误！！！！！！！！");
        return priceWithoutLadder;
    }
    // Comes after the test for an empty ladder, so even the first price needs a price list in the
    // row.
    if (isAtFirstPrice(config)) return cf_const::values().FirstShopBuyEnergyGems;
    const StoreEnergyBuyInfo* purchases = purchasesOf(config);
    // The day count is the index, held at the last step. With a ladder of 10, 20, 30, no record or
    // a count of 0 gives 10, a count of 2 gives 30, and a count of 5 is clamped to index 2 and
    // gives 30 too.
    return ladder[std::clamp(purchases ? purchases->ToDayBuyCount : 0, 0, static_cast<int>(ladder.size()) - 1)];
}

bool StoreEnergyBuyManager::IsEnterCdTime(const cfbt_storesEnergy& config, int64_t& cdTime) const {
    const StoreEnergyBuyInfo* purchases = purchasesOf(config);
    if (!purchases) {
        cdTime = 0;
    } else if (DB::Store().IsToDayCanBuy(config)) {
        // Zero or negative once the wait is over: with NextBuyTime 1000 it is 60 at 940, and -10
        // at 1010, which returns false.
        cdTime = purchases->NextBuyTime - GTimeServer::GetLocalTimeStamp();
    } else {
        // The day's limit is used up, so the wait runs to the next day whatever NextBuyTime says.
        cdTime = GTimeCycle::ins().getSecondsToNextDay();
    }
    return cdTime > 0;
}

void StoreEnergyBuyManager::OnEnergyBuyFinished(const cfbt_storesEnergy& config) {
    // A purchase at the first price is left out of the day count, so the next one still starts at
    // the ladder's first step. The test reads the user's count and so comes before
    // addEnergyBuyCount.
    if (!isAtFirstPrice(config)) DB::Store().AddStoreEnergyBuyCount(config);
    if (isSoldByDialog(config)) DB::User().addEnergyBuyCount();
}

void StoreEnergyBuyManager::CheckClearToDayData() {
    if (!GTimeCycle::ins().getEverydayState("CheckStoreEnergySwitchDay")) return;
    auto& rows = DB::Store().StoreEnergyBuyInfoDict;
    for (auto& [key, purchases] : rows.Edit()) purchases.ToDayBuyCount = 0;
    rows.Save();
}
