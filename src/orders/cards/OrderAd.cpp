#include "orders/cards/OrderAd.h"

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/RewardRows.h"
#include "economy/ads/Ads.h"
#include "orders/OrderNews.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"

COMPONENT(OrderAd);

namespace {

constexpr const char* tag = "AdOrderFinish";

}  // namespace

void OrderAd::setInfo() {
    LogEvent::ins().Order_Ads();
    adBtn->onClick.add({this, &OrderAd::watchAd});
}

void OrderAd::watchAd() {
    if (!isBusy()) Ads::rewardShow(ADPlacementReward::FnishOrder, {this, &OrderAd::onAdWatched});
}

// An ad that ends after the card was sent on its way still pays, when the card has gone.
void OrderAd::onAdWatched() {
    if (std::exchange(getReward, true)) return;
    promiseAdReward();
    submitFinish();
}

void OrderAd::onClosed() {
    if (getReward) getAdReward();
}

// Gone with its board before it shrank away: the surprise is granted without its dialog.
void OrderAd::onDestroy() {
    if (const auto ticket = std::exchange(adReward, std::nullopt)) OwedRewards::ins().pay(*ticket, true);
}

void OrderAd::promiseAdReward() {
    const cfbt_reward* row = DataCfg::cfbt_rewards().find(cf_const::values().orderAdRewardId);
    if (!row) return;
    const std::vector<RewardData> prizes = row->getRewardDatas(false, false, true);
    if (prizes.empty()) return;
    adPrize = Random::shared().pick(prizes);
    adReward = OwedRewards::ins().promise({adPrize}, tag);
}

void OrderAd::getAdReward() {
    const auto ticket = std::exchange(adReward, std::nullopt);
    if (!ticket) return;
    const auto show = [prize = adPrize] {
        OrderNews::raise({.kind = OrderNews::Kind::AdPrizePaid, .reward = &prize, .tag = tag});
    };
    OwedRewards::ins().pay(*ticket, false, show);
}
