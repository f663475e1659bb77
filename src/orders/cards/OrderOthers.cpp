#include "orders/cards/OrderOthers.h"

#include "board/live/GBattle.h"
#include "config/cf_const.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/ads/RewardAdsCounter.h"
#include "orders/OrderManager.h"
#include "orders/OrderUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"

COMPONENT(OrderOthers);

namespace {

constexpr ADPlacementReward placement = ADPlacementReward::GetSpecialOrder;

}  // namespace

void OrderOthers::setInfo() {
    // Every card of the day is a step dearer, except after one that an ad has paid for.
    const cf_const& rules = cf_const::values();
    const int shownToday = DB::Order().GetOrderOthersShowNum(battle->battleType());
    const int steps = std::abs(shownToday + 1 - RewardAdsCounter::Instance().GetWatchedAdCount(placement));
    priceGem = std::abs(rules.orderOtherGemBasicPrice + steps * rules.orderOtherGemPriceFactor);
    price->setText(std::to_string(priceGem));

    speedUpButton->onClick.add({this, &OrderOthers::speedUp});
    adButton->onClick.add({this, &OrderOthers::watchAd});
    adButton->setActive(Ads::IsCanShowRewardAd(placement));
}

void OrderOthers::speedUp() {
    if (isBusy()) return;
    DB::User().changeItem(MyItemType::Gems, -priceGem, "GetSpecialOrder", {this, [this] { onBought(priceGem); }});
}

void OrderOthers::watchAd() {
    if (!isBusy()) Ads::rewardShow(placement, {this, [this] { onBought(0); }});
}

// The order is booked and the card counted with the payment, so that neither a quit nor a rebuild during the shrink
// comes between them, and the next card is not the cheaper for a quit.
void OrderOthers::onBought(int gemsPaid) {
    OrderUtils::setSpecialOrders(battle->battleType(), true, gemsPaid);
    countShown();
    close();
}

void OrderOthers::onClosed() {
    countShown();
    if (closeRefresh) battle->orderManager()->orderInit(true, 0, false);
}

void OrderOthers::countShown() {
    if (!std::exchange(isCounted, true)) DB::Order().OrderOthersShowNum.Increase(battle->battleType(), 1);
}
