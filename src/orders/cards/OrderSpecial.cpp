/*
 * Runs the countdown of a waiting customer and ties the prize to the mood that the remaining time
 * gives. Each `tick` lowers the saved seconds, from which mood, slider and time-out follow. Once
 * the order can be handed in, `refresh` draws a prize, and the countdown stands still until that
 * prize is withdrawn. At zero the ticking stops and news goes out; `onResetAnswered` then either
 * refills the time and starts the ticking again or lets the customer leave.
 */
#include "orders/cards/OrderSpecial.h"

#include "assets/ResourceLoader.h"
#include "board/bag/MyItemManager.h"
#include "board/live/GBattle.h"
#include "board/rules/BattleUtils.h"
#include "board/save/BattleDataSaveRobot.h"
#include "config/cf_const.h"
#include "config/rows/OrderRows.h"
#include "data/DB.h"
#include "data/modules/activities/Pass.h"
#include "data/modules/board/Order.h"
#include "economy/ads/Ads.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "orders/OrderManager.h"
#include "orders/OrderNews.h"
#include "orders/OrderUtils.h"
#include "orders/events/OrderEventManager.h"
#include "orders/special/OrderSpecialGetRewardUtils.h"
#include "orders/stories/StoryManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/ShownScreens.h"

COMPONENT(OrderSpecial);

namespace {

constexpr float firstShowDelay = 0.05f;
constexpr int ticksBetweenSaves = 40;
constexpr int secondsPerMinute = 60;

}  // namespace

// The row, the full time and the thresholds must be in place before `setState`, which divides by
// `maxTime` and picks its mood from them.
void OrderSpecial::setInfo() {
    Order::setInfo();
    GoldPigAnomunt = cf_const::values().specialOrderGoldPigAnomunt;
    cfg = &OrderUtils::specialRowOf(battle->battleType(), *data);
    maxTime = static_cast<float>(MyItemManager::getSpecialOrderTime(*cfg));
    // The row holds minutes: "30|10" becomes thresholds of 1800 and 600 seconds.
    for (const int minutes : GUtils::strSplit2Int(DB::Pass().isBuy() ? cfg->passStateTime : cfg->stateTime, '|')) {
        stateTimes.push_back(int64_t{minutes} * secondsPerMinute);
    }
    // Ahead of the first refresh, which may draw the prize.
    setState(moodByTime());

    randomBtn->onClick.add([] { OrderNews::raise({.kind = OrderNews::Kind::SpecialProductsAsked}); });
    startTicking();
    GTimer::ins().onPauseResume.add({this, &OrderSpecial::timePass});
    GTimer::ins().addDelay({this, &OrderSpecial::showFirst}, firstShowDelay, "orderSpecial delayShowUI");

    TeacherManager::ins().checkSpecial(TeacherType::Special_SpecialOrder, node());
    if (cfg->isThief == 1) TeacherManager::ins().checkSpecial(TeacherType::ThiefOrder, node());
}

void OrderSpecial::onDestroy() {
    if (battle) battle->gTimer().removeTick({this, &OrderSpecial::tick});
}

// A new order starts with its time untouched, while one that was shown before is charged for the
// time away, unless its prize has stopped the clock. Clearing `spc_isNew` makes the next start
// count as a return.
void OrderSpecial::showFirst() {
    Order::refresh();
    const bool wasAway = !std::exchange(data->spc_isNew, false);
    if (wasAway && !hasPrize()) addSpcTime(-battle->offDeltaTime());
    tick();
    // A restart must know that the clock has been running.
    if (!wasAway) saveOrders();
}

// Also undoes what `timeFinish` did: without clearing the flag, the next time-out would pass in
// silence. The tick is removed first so that a second call doesn't count double.
void OrderSpecial::startTicking() {
    isOrderSpecialResetShow = false;
    battle->gTimer().removeTick({this, &OrderSpecial::tick});
    battle->gTimer().addTick({this, &OrderSpecial::tick}, 1, "OrderSpecial tick");
}

bool OrderSpecial::hasPrize() const {
    return data->_rewardId > 0;
}

void OrderSpecial::tick() {
    if (isBusy()) return;
    // With a prize drawn the tick costs nothing, but the display and the regular save go on.
    data->spc_seconds = std::max<int64_t>(data->spc_seconds - (hasPrize() ? 0 : 1), 0);
    showTimeChanged();
    if (++saveTimer < ticksBetweenSaves) return;
    saveTimer = 0;
    saveOrders();
}

// A long absence can take the sum below zero; the tick that follows lifts it back to 0, unless the
// card is busy.
void OrderSpecial::addSpcTime(int addTime) {
    data->spc_seconds = std::min(data->spc_seconds + addTime, static_cast<int64_t>(maxTime));
    tick();
}

int OrderSpecial::giveSpcTime(int addTime) {
    const int64_t before = data->spc_seconds;
    // With a full time of 600 and 580 seconds left, a gift of 60 stores 600 and returns 20. The
    // outer `max` keeps a gift from ever lowering the time.
    data->spc_seconds = std::max(before, std::min(before + addTime, static_cast<int64_t>(maxTime)));
    const auto given = static_cast<int>(data->spc_seconds - before);
    unshownSeconds += given;
    return given;
}

int64_t OrderSpecial::shownSeconds() const {
    return data->spc_seconds - unshownSeconds;
}

void OrderSpecial::showGivenTime(int given) {
    // `resetTime` may have cleared the count while the gift was on its way, hence the floor at
    // zero.
    unshownSeconds = std::max<int64_t>(unshownSeconds - given, 0);
    tick();
}

void OrderSpecial::timePass(float second) {
    // A pause caused by an ad is not charged to the customer.
    if (hasPrize() || *Ads::isAdTakePause) return;
    addSpcTime(-static_cast<int>(second));
    saveOrders();
}

Vec2 OrderSpecial::getAddTimeEffPos() const {
    return pro->node()->worldPosition();
}

void OrderSpecial::showTimeChanged() {
    // This asks for the real seconds, not the shown ones, so a gift still on its way already
    // prevents the time-out. Off screen the card stays at zero, and later ticks try again until it
    // is in view.
    if (data->spc_seconds <= 0 && isOnScreen()) {
        setState(RoleState::angry);
        return timeFinish();
    }
    pro->setValue(static_cast<float>(shownSeconds()) / maxTime);
    if (const RoleState mood = moodByTime(); mood != stateNow) setState(mood);
}

// Thresholds beyond the third count as angry, for there are only three lists of prizes.
RoleState OrderSpecial::moodByTime() const {
    // The list runs from the happiest mood down, so the first threshold reached is the best one:
    // with 1800, 600 and 0, 700 shown seconds give index 1.
    const auto reached = std::ranges::find_if(stateTimes, [this](int64_t least) { return shownSeconds() >= least; });
    if (reached == stateTimes.end()) return RoleState::happy;
    return std::min(static_cast<RoleState>(reached - stateTimes.begin()), RoleState::angry);
}

void OrderSpecial::setState(RoleState state) {
    // Set before `rest`, because `restingClip` takes the clip's name from it.
    stateNow = state;
    moodImg->setSprite(ResourceLoader::GetOrderIcon(fmt::format("mood{}", static_cast<int>(state))));
    proImg->setSprite(ResourceLoader::GetOrderIcon(fmt::format("mood_pro{}", static_cast<int>(state))));
    pro->setValue(static_cast<float>(shownSeconds()) / maxTime);
    rest();
}

std::string OrderSpecial::restingClip() const {
    return enumName(stateNow);
}

bool OrderSpecial::refresh() {
    if (isBusy()) return false;
    // The effect, the serve button and the prize all go by `canSubmit` as it stands after this
    // call.
    Order::refresh();
    showReadyEffect(canSubmit);
    if (canSubmit) {
        // Only a happy customer has the patience for a chat.
        const bool isHappy = stateNow == RoleState::happy;
        if (isHappy) battle->storyManager()->checkRoleEnoughDialog(StoryChapterType::Special);
        showServeButton(!isHappy || !hasPendingLine());
        drawPrize();
    } else {
        withdrawPrize();
    }
    randomBtn->setActive(!canSubmit && OrderSpecialGetRewardUtils::hasGearRewards(*cfg));
    return canSubmit;
}

void OrderSpecial::drawPrize() {
    if (!OrderSpecialGetRewardUtils::SetGearRewardId(stateNow, *data, *cfg)) return;
    OrderUtils::setOrderReward(battle->battleType(), *data);
    setReward();
}

void OrderSpecial::withdrawPrize() {
    // Clearing the id also sets the countdown going again, since `hasPrize` reads it. The next
    // draw then goes by the mood of that moment.
    if (std::exchange(data->_rewardId, 0) == 0 || !OrderSpecialGetRewardUtils::hasGearRewards(*cfg)) return;
    OrderUtils::dropRowReward(*data);
    setReward();
}

void OrderSpecial::showReadyEffect(bool isShown) {
    // `finishFx` tells whether the effect is there, so repeated refreshes neither load a second
    // one nor destroy it twice.
    if (isShown && !finishFx) finishFx = BattleUtils::load("Merge_Special_new_eff", fxNode);
    if (!isShown && finishFx) std::exchange(finishFx, nullptr)->destroy();
}

bool OrderSpecial::isOnScreen() const {
    return ShownScreens::layerIs(MainLayerTypes::Battle) && GBattle::ActiveBattle() == battle;
}

void OrderSpecial::timeFinish() {
    // The flag stays up until `startTicking`, so one time-out raises its news once.
    if (std::exchange(isOrderSpecialResetShow, true)) return;
    battle->gTimer().removeTick({this, &OrderSpecial::tick});

    OrderNews::raise({.kind = OrderNews::Kind::SpecialTimeUp, .card = Ref(this)});
    battle->orderManager()->refreshOrderState();
}

bool OrderSpecial::isThief() const {
    return cfg->isThief == 1;
}

void OrderSpecial::onResetAnswered(bool isKept) {
    if (isBusy()) return;
    if (isKept) return resetTime();
    // `unFinish` stands in for the mood as the index into the event's points.
    OrderEventManager::ins().addScore(battle->battleType(), static_cast<int>(RoleState::unFinish));
    leave();
    // With the order that leaves, or a crash would bring back what a thief took from the board.
    battle->battleDataSaveRobot()->save();
}

void OrderSpecial::resetTime() {
    data->spc_seconds = MyItemManager::getSpecialOrderTime(*cfg);
    // The refill covers any gift still on its way, which must not be subtracted from the full
    // time.
    unshownSeconds = 0;
    maxTime = static_cast<float>(data->spc_seconds);
    saveOrders();
    startTicking();
    setState(moodByTime());
    battle->orderManager()->refreshOrderState();
}

void OrderSpecial::saveOrders() const {
    DB::Order().saveOrders(battle->battleType(), true);
}

void OrderSpecial::pay() {
    Order::pay();
    LogEvent::ins().OrderSpecial_Finish(DB::Order().GetOrderSpecialDayCount(battle->battleType()), data->log_type,
                                        data->log_cost, enumName(stateNow), std::to_string(data->_rewardId),
                                        cfg->isThief == 1);
    OrderEventManager::ins().addScore(battle->battleType(), static_cast<int>(stateNow));
}
