/*
 * Shows how an ended event was rated, lighting its stars one after the other. show fills the
 * dialog and keeps the ticket and the reward's icons, which close then needs to decide whether
 * they fly. Closing also leads to the next orders, through the action that show registers.
 */
#include "orders/events/screens/OrderEventEvaluate.h"

#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/OrderRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/board/OrderEvent.h"
#include "economy/rewards/OwedRewards.h"
#include "economy/rewards/screens/RewardFly.h"
#include "framework/language/LanguageExtend.h"
#include "orders/OrderManager.h"
#include "orders/events/OrderEventUtils.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

COMPONENT(OrderEventEvaluate);

namespace {

constexpr const char* rewardTag = "orderEventReward";

void beginNextDay() {
    if (const Ref<GBattle> board = GBattle::ActiveBattle()) board->orderManager()->orderInit(true, 0, false);
}

}  // namespace

void OrderEventEvaluate::show(int eventId, int booked) {
    onCloseAction.add(&beginNextDay);
    ticket = booked;
    const cfbt_orderEvent& event = OrderEventUtils::getEventCfg(eventId);
    // The newest rating is the last in the list, so it must be saved before this dialog opens.
    const int earned = checked::last(DB::OrderEvent().Stars.Get());
    const cfbt_reward* reward = OrderEventUtils::starReward(earned, event);
    if (reward) rewards = reward->getRewardDatas(false, false, true);

    LanguageExtend::SetLang(nameTxt, event.name);
    // The reward's row stays hidden when there is no reward, and also when its icon and number
    // could not be set.
    rewardObj->setActive(reward && reward->setIconAndNum(rewardIcon, rewardNum, false, false));
    startRoutine(showStars(earned));
}

Routine OrderEventEvaluate::showStars(int count) {
    // Both bounds count: a rating of 5 on a dialog with 3 star nodes lights 3.
    for (int i = 0; i < count && i < std::ssize(stars); ++i) {
        co_await seconds(starInterval);
        stars[i]->setActive(true);
    }
}

void OrderEventEvaluate::close() {
    // A second call would fly the icons again.
    if (isClosing) return;
    // What the server has refused stays owed, and does not fly.
    if (ticket != 0 && !OwedRewards::ins().isOwed(ticket)) {
        RewardFly::AllRewardFly(rewardIcon->node()->worldPosition(), rewardTag, rewards, true);
    }
    rewardIcon->setActive(false);
    BasePop::close();
}
