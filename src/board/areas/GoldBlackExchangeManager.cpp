/*
 * Runs a shop whose purchase counts last for a set number of days. Restocking clears the counts
 * and notes the day, from which the end of the period is worked out. A purchase goes through a
 * chain of callbacks: the price is taken first, and only the callback of that payment counts the
 * purchase and grants the goods.
 */
#include "board/areas/GoldBlackExchangeManager.h"

#include "board/rules/BoardNews.h"
#include "config/cf_const.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/DBUtils.h"
#include "data/modules/board/GoldBlack.h"
#include "data/player/User.h"
#include "economy/rewards/OwedRewards.h"
#include "framework/time/DateTimeExtend.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimeUtils.h"
#include "services/analytics/LogEvent.h"

COMPONENT(GoldBlackExchangeManager);

namespace {

constexpr int64_t never = -1;
constexpr const char* priceTag = "Exchange";
constexpr const char* rewardTag = "GoldBlackScoreExchange";

int64_t nextRefreshDay() {
    return DB::GoldBlack().LastExchangeShopRefreshDay + cf_const::values().goldBlackExchangeShopRefreshTime;
}

}  // namespace

void GoldBlackExchangeManager::RefreshGoldBlackExchangeTimeData() {
    if (DB::User().Level < cf_const::values().timeLimitBranchSceneOpenLevel) return;
    DataCenter::GoldBlack& shop = DB::GoldBlack();
    const int64_t today = DateTimeExtend::TotalDays(GTimeServer::Now());
    // With a last restock on day 100 and a period of 7, day 106 changes nothing and day 107
    // restocks. A shop that was never restocked does so at once.
    if (shop.LastExchangeShopRefreshDay != never && today < nextRefreshDay()) return;
    shop.GoldExchangeDict.Clear();
    shop.LastExchangeShopRefreshDay = today;
}

int64_t GoldBlackExchangeManager::nextRefreshTime() {
    return nextRefreshDay() * GTimeUtils::DayTotalSecond;
}

RewardData GoldBlackExchangeManager::rewardOf(const cfg_goldblack_exchange& offer) {
    RewardData reward;
    // `exchangeId` is a product's id or the number of a `MyItemType`, depending on this flag.
    if (offer.isProduct == 1) return reward.setProduct(offer.exchangeId, offer.exchangeOnceNum);
    return reward.setMyItem(static_cast<MyItemType>(offer.exchangeId), offer.exchangeOnceNum);
}

// Once the price is paid, the purchase is counted and its goods booked in one step, so that they are paid once
// however the game ends.
void GoldBlackExchangeManager::exchange(const cfg_goldblack_exchange& offer, Callback<> exchanged) {
    if (!DBUtils::CheckLoginAndNet()) return;
    // The callback keeps a pointer to the entry, not a copy, so the entry must outlive the
    // payment.
    const auto paid = [offer = &offer, exchanged] {
        DB::GoldBlack().GoldExchangeDict.Increase(offer->id, 1);
        const std::vector<RewardData> goods{rewardOf(*offer)};
        const Callback<> show{
            [goods] { BoardNews::raise({.kind = BoardNews::Kind::ExchangePaid, .rewards = goods, .tag = rewardTag}); }};
        OwedRewards::ins().grant(goods, rewardTag, false, show);
        exchanged();
        LogEvent::ins().BlackGoldExchange_Reward(offer->id);
    };
    DB::User().changeItem(offer.itemType, -offer.price, priceTag, paid);
}
