/*
 * Runs the small panel through which a customer can be sent away for an ad or for gems. A click on
 * the open button toggles it, and `update` watches for touches elsewhere and closes it after a
 * short delay. Both ways of paying end in `sendAway`, which closes the panel, lets the order leave
 * and logs it. `init` has to run first, as the other methods use the card and the places it
 * stores.
 */
#include "orders/cards/OrderLeave.h"

#include "board/live/GBattle.h"
#include "config/cf_const.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "framework/time/GTimer.h"
#include "framework/widgets/MyButton.h"
#include "orders/OrderManager.h"
#include "orders/cards/OrderBase.h"
#include "orders/stories/StoryManager.h"
#include "orders/stories/StoryRandomManager.h"
#include "platform/scene/Input.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(OrderLeave);

namespace {

constexpr float closeDelay = 0.2f;
// How far the panel keeps from the screen's side.
constexpr float sideMargin = 8;

bool isUnlocked() {
    return DB::User().Level >= cf_const::values().orderCanLeaveLevel;
}

}  // namespace

void OrderLeave::init(const Ref<OrderBase>& card) {
    order = card;
    openButton->onClick.add({this, &OrderLeave::openOrClose});
    adBtn->onClick.add({this, &OrderLeave::adBtnClick});
    buyBtn->onClick.add({this, &OrderLeave::buyBtnClick});
    buyNum->setText(std::to_string(cf_const::values().orderLeavePrice));
    // Below the level the button is hidden, and `openOrClose` checks the level again.
    openButton->setActive(isUnlocked());
    // Again for a card that reaches the level: the places must stay the template's, not those of a moved panel.
    if (hasPlaces) return;
    hasPlaces = true;
    panelPlace = panel->anchoredPosition();
    tail = panel->find("tail");
    if (tail) tailPlace = tail->anchoredPosition();
}

void OrderLeave::openOrClose() {
    if (!isUnlocked() || order->isBusy()) return;
    TeacherManager::ins().finishSpecial(TeacherType::Special_OpenPeopleLeave);
    const GBattle& battle = *order->battle;
    // A customer with a line to say keeps the panel shut.
    if (battle.storyManager()->orderHasDialog(*order)) return;
    if (panelOpen) return close();

    battle.orderManager()->closeOpeContent();
    battle.storyRandomManager()->checkCloseByOrder(*order);
    panelOpen = true;
    panel->setActive(true);
    keepPanelOnScreen();
    // Both offers are judged at opening: the ad by whether one can be shown, the purchase by
    // whether the gems cover the price.
    adBtn->setActive(Ads::IsCanShowRewardAd(ADPlacementReward::OrderLeave));
    buyBtn->setInteractable(DB::User().getItem(MyItemType::Gems) >= cf_const::values().orderLeavePrice);
}

// A card at the edge of the scrolled strip would push the panel half off the screen: it moves in, and its tail still
// points at the card.
void OrderLeave::keepPanelOnScreen() {
    // Back to the stored places first, or the shifts of several openings would add up.
    panel->setAnchoredPosition(panelPlace);
    if (tail) tail->setAnchoredPosition(tailPlace);
    const Rect box = panel->canvasRect();
    const float edge = Viewport::canvasSize().x / 2 - sideMargin;
    float shift = 0;
    // On a canvas 1000 wide the edge is 500 - 8 = 492. A panel from 400 to 520 gets a shift of 492
    // - 520 = -28: it moves 28 to the left, and its tail, being inside it, 28 to the right.
    if (box.min.x < -edge) shift = -edge - box.min.x;
    if (box.max.x > edge) shift = edge - box.max.x;
    if (shift == 0) return;
    panel->setAnchoredPosition(panelPlace + Vec2(shift, 0));
    if (tail) tail->setAnchoredPosition(tailPlace - Vec2(shift, 0));
}

void OrderLeave::close() {
    // Drops a close that is still waiting, which would otherwise shut a panel opened again within
    // the delay.
    GTimer::ins().removeDelay({this, &OrderLeave::close});
    panelOpen = isCloseDue = false;
    panel->setActive(false);
}

// A touch anywhere else closes the panel.
void OrderLeave::update() {
    // `isCloseDue` keeps a held finger from starting a new delay in every frame. Touches on the
    // three buttons are left out, as their clicks decide for themselves.
    if (!panelOpen || isCloseDue || Input::touchCount() == 0 || openButton->isPress || adBtn->isPress ||
        buyBtn->isPress)
        return;
    isCloseDue = true;
    GTimer::ins().addDelay({this, &OrderLeave::close}, closeDelay, "orderLeave delyClose");
}

void OrderLeave::adBtnClick() {
    if (!order->isBusy()) Ads::rewardShow(ADPlacementReward::OrderLeave, {this, [this] { sendAway("Ad"); }});
}

void OrderLeave::buyBtnClick() {
    if (order->isBusy()) return;
    DB::User().changeItem(MyItemType::Gems, -cf_const::values().orderLeavePrice, "OrderLeave",
                          {this, [this] { sendAway("Gem"); }});
}

void OrderLeave::sendAway(const std::string& leaveType) {
    // Before `leave`, so that no delayed close is left waiting while the card shrinks away.
    close();
    order->leave();
    std::string products;
    // Products 12 and 15 give "12|15|", with a bar after the last one too. The order can still be
    // read after `leave`, which only starts the shrinking.
    for (const int product : order->data->products) products += fmt::format("{}|", product);
    LogEvent::ins().OrderLeave(DB::Order().GetDay(order->battle->battleType()), products, leaveType);
}
