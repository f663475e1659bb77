#include "orders/cards/OrderAd.h"

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/RewardRows.h"
#include "economy/rewards/screens/RewardPop.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"

COMPONENT(OrderAd);

void OrderAd::setInfo() {
    LogEvent::ins().Order_Ads();
    adBtn->onClick.add({this, &OrderAd::watchAd});
}

void OrderAd::watchAd() {
    if (!isBusy()) GameManager::rewardShow(ADPlacementReward::FnishOrder, {this, &OrderAd::onAdWatched});
}

void OrderAd::onAdWatched() {
    getReward = true;
    submitFinish();
}

void OrderAd::onClosed() {
    if (getReward) getAdReward();
}

void OrderAd::getAdReward() {
    const cfbt_reward* row = DataCfg::cfbt_rewards().find(cf_const::values().orderAdRewardId);
    if (!row) return;
    const std::vector<RewardData> prizes = row->getRewardDatas(false, false, true);
    if (!prizes.empty()) RewardPop::tryShowEarned({Random::shared().pick(prizes)}, "AdOrderFinish");
}
