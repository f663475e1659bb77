/*
 * Carries an order card from the loading of its template to its removal, whether it is served or
 * sent away. `create` puts the card into the grid and runs `init`, where the subclass fills in its
 * own part through `setInfo`. Serving goes through `submitFinish` and `pay`, leaving through
 * `leaveWithRefresh`, and both meet in `close`, which shrinks the card and calls `onClosed`. Three
 * flags guard this path: `isFinishing` turns away new requests, `isRemoved` lets the order be
 * taken off and saved once, and `isClosing` lets the shrinking start once.
 */
#include "orders/cards/OrderBase.h"

#include "activities/pass/BasePass.h"
#include "activities/tasks/DailyTaskManager.h"
#include "activities/tasks/TaskEventManager.h"
#include "assets/ResourceLoader.h"
#include "assets/catalogue/AbLoadManager.h"
#include "assets/textures/TextureLoader.h"
#include "board/areas/BattleAreaUtils.h"
#include "board/live/GBattle.h"
#include "board/rules/BattleUtils.h"
#include "config/cf_const.h"
#include "config/rows/BoardRows.h"
#include "config/rows/OrderRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/User.h"
#include "economy/rewards/OwedRewards.h"
#include "economy/rewards/RewardUtils.h"
#include "enums/TaskEventType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtils.h"
#include "framework/widgets/CustomGrid.h"
#include "orders/OrderManager.h"
#include "orders/OrderNews.h"
#include "orders/OrderUtils.h"
#include "orders/cards/OrderLeave.h"
#include "platform/animation/Animator.h"
#include "platform/core/Lists.h"
#include "platform/scene/Template.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rankings/star/StarRankingActivityMgr.h"
#include "services/analytics/CrashReportBridge.h"
#include "services/analytics/LogEvent.h"
#include "shell/audio/AudioManager.h"

namespace {

constexpr float closeSeconds = 0.35f;
// What a served order pays is booked under this.
constexpr const char* rewardTag = "OrderFinish";

// Builds the name from the order type, so a special order becomes `OrderSpecialThief`,
// `OrderSpecialByEvent` or plain `OrderSpecial`. The thief is tested first and wins on an event
// day. `specialRowOf` may throw, which is why `create` calls this inside its try block.
std::string templateName(BattleType board, OrderData& order) {
    const std::string name = enumName(order.type);
    if (!OrderUtils::hasCustomer(order)) return name;
    if (order.type == OrderType::OrderSpecial && OrderUtils::specialRowOf(board, order).isThief == 1)
        return name + "Thief";
    return OrderUtils::isEventDay(board) ? name + "ByEvent" : name;
}

// Spins of the slot machine do not fly: they open it.
bool isSpin(const RewardData& reward) {
    return reward.type == RewardType::MyItem && reward.itemType == MyItemType::Slot;
}

}  // namespace

// Callers have to expect null. Whatever throws on the way, from the template to `init`, is caught
// and reported here, and the half-made card is taken out of the grid again.
Ref<OrderBase> OrderBase::create(const Ref<GBattle>& battle, const std::shared_ptr<OrderData>& data) {
    Ref<OrderBase> card;
    try {
        card = BattleUtils::load(templateName(battle->battleType(), *data), battle->rootTrans())->get<OrderBase>();
        card->setHolder(battle);
        battle->orderGrid()->addItem(card->gridItem);
        // Set before `init`, which reads the order from its first step on.
        card->data = data;
        card->init();
        return card;
    } catch (const std::exception& problem) {
        if (card) {
            battle->orderGrid()->removeItem(card->gridItem);
            // At once, without `close`: that would take the order off the strip and out of the
            // save, while here only the card has failed.
            card->node()->destroyNow();
        }
        const std::string report = fmt::format("Order init error roleId: {}, error msg: {}, track: {}", data->roleId,
                                               problem.what(), __func__);
        Log::failure(report);
        CrashReportBridge::LogException(report);
        return nullptr;
    }
}

// The order of the steps matters: `refresh` comes last because it looks at what `setInfo` has
// built, such as the cells of a product order.
void OrderBase::init() {
    if (roleAnim && OrderUtils::hasCustomer(*data)) loadRole();
    setInfo();
    setReward();
    refresh();
}

void OrderBase::loadRole() {
    const cfbt_battleArea* area = BattleAreaUtils::getCfg(battle->battleType());
    // Only the roles listed for the board have a figure of their own. With a list of "3|7", role 7
    // loads its prefab and role 5 gets the default figure.
    if (!area || !lists::contains(GUtils::strSplit2Int(area->resRolesAnim, '|'), data->roleId))
        return roleLoadDefault();
    AbLoadManager::ins().LoadRolePrefab(data->roleId, node(), {this, &OrderBase::roleLoadEnd},
                                        {this, &OrderBase::roleLoadDefault});
}

void OrderBase::roleLoadEnd(std::shared_ptr<const Template> figure) {
    // Without a figure `role` stays null, which `rest` and `react` allow for.
    if (!figure) return;
    role = figure->instantiate(roleAnim);
    rest();
}

void OrderBase::roleLoadDefault() {
    role = BattleUtils::load("default/role9", roleAnim, "romeAnim");
    // The default figure is shared by the roles without their own; only its picture is changed to
    // that of `roleId`.
    TextureLoader::ins().SetRoleSprite(data->roleId, role->getInChildren<Image>(true));
    rest();
}

std::string OrderBase::restingClip() const {
    return "idle";
}

void OrderBase::rest() {
    const Ref<Animator> figure = role ? role->get<Animator>() : nullptr;
    // A figure that lacks the clip is left as it is.
    if (figure && figure->findClip(restingClip())) figure->play(restingClip(), true);
}

void OrderBase::react(std::string_view clip) {
    const Ref<Animator> figure = role ? role->get<Animator>() : nullptr;
    // `rest` is hooked to the end of the clip. When the figure lacks the clip, nothing was
    // interrupted and nothing has to be resumed.
    if (figure && figure->findClip(clip)) figure->play(clip, false)->onComplete = {this, &OrderBase::rest};
}

void OrderBase::SetAnimDisabled() {
    // This animator sits on the holder `roleAnim` and is not the one of the figure inside it,
    // which goes on playing its clips.
    if (const Ref<Animator> arrival = roleAnim ? roleAnim->get<Animator>() : nullptr) arrival->setEnabled(false);
}

void OrderBase::setReward() {
    if (!data->rewardDatas) return;
    // Both places start hidden, and `showReward` turns on the ones that are needed. An order
    // without a reward list has returned before this, as its card may lack these nodes.
    rewardItemObj->setActive(false);
    rewardProductObj->setActive(false);
    for (RewardData& reward : *data->rewardDatas) showReward(reward);
}

// There are two places, one for products and spins and one for counted items. Two rewards of the
// same kind share a place, where the later one is seen.
void OrderBase::showReward(RewardData& reward) {
    if (reward.type == RewardType::Product || isSpin(reward)) {
        rewardProductObj->setActive(true);
        return reward.setIcon(rewardProductIcon);
    }
    // The record itself is changed, so that this is what is paid and is not divided again.
    if (battle->isGoldBlack() && reward.itemType == MyItemType::Gold) {
        // With a rate of 10, a reward of 50 gold becomes 5 `GoldBlack`. The type changes too, so a
        // second pass over the same record skips this branch.
        const int rate = checked::require(battle->battleAreaGoldBlackCfg(), "the gold-black row").gold2GoldBlack;
        reward.setMyItem(MyItemType::GoldBlack, checked::divide(reward.count, rate));
    }
    rewardItemObj->setActive(true);
    rewardGoldTxt->setText(RewardUtils::getFormatCount(reward.itemType, reward.count));
    reward.setIcon(rewardItemIcon);
}

void OrderBase::insertGridItem(bool /*isFrontSpecialOrder*/, int index) {
    // Has to be read before the insertion, which moves the card.
    const Vec2 from = self().localPosition();
    battle->orderGrid()->insertItem(gridItem, index);
    if (self().localPosition() == from) return;
    // The grid drops a cell into its new place; a customer walks there.
    const Vec2 to = gridItem->getFinalLocalPos();
    self().setLocalPosition(from);
    gridItem->gridCellMove(to);
}

// Canvas positions count from the middle, so a width of 1000 gives edges at -500 and 500. A card
// from 450 to 550 is not in the scene; height is not looked at.
bool OrderBase::isInScene() const {
    const Rect box = self().canvasRect();
    const float edge = Viewport::canvasSize().x / 2;
    return box.min.x >= -edge && box.max.x <= edge;
}

void OrderBase::submitFinish() {
    // Tests `isRemoved` and not `isBusy`, because `Order::submit` has set `isFinishing` long
    // before its items arrive here.
    if (isRemoved) return;
    isFinishing = true;
    pay();
}

void OrderBase::pay() {
    const BattleType board = battle->battleType();
    // Reported while the order is still on the strip, before `removeFromStrip` hands it to the
    // manager.
    if (OrderUtils::hasCustomer(*data)) reportCompletion();
    if (!battle->isTower()) {
        DailyTaskManager::ins().OnFinishTask(board, data->type, 1);
        TaskEventManager::ins().check(TaskEventType::FinishOrder, 1, 0, MyItemType::INVALID, board, data->type);
        StarRankingActivityMgr::ins().SetFinishOrder(data->type, 1, false);
    }
    // The order goes out of the save before any reward is granted.
    removeFromStrip();
    // An ad order keeps its prize to itself and pays it from its own `onClosed`.
    if (data->type == OrderType::OrderAd) return close();

    react("served");
    // When nothing flies, nobody else would close the card. Otherwise it stays for the flight, or
    // closes through the callback given in `payReward`.
    if (!flyRewards()) close();
    // The amount is 0 unless the subclass sets it, so other cards do not move the gold pig.
    if (DB::User().Level >= cf_const::values().goldPigEnableLevel && GoldPigAnomunt > 0)
        battle->GoldPigProgressShow(GoldPigAnomunt);
    AudioManager::PlaySound(SoundType::SFX_Quest_Received);
    if (!battle->isTower()) BasePass::AddExp(PassExpType::Order, board, 1, MyItemType::INVALID);
}

void OrderBase::reportCompletion() const {
    const int day = DB::Order().GetDay(battle->battleType());
    LogEvent::ins().UserAdd("OrderNum", 1);
    // The flag `day > MaxSortDay` marks days after the script: with a last scripted day of 12, it
    // is false on day 12 and true on day 13. A board without a script gives the lowest int, so it
    // is true there.
    LogEvent::ins().Order_Completed(battle->isReopen(), day, data->roleId, data->_quality,
                                    day > OrderUtils::MaxSortDay(battle->battleType()), data->products,
                                    data->rewardDatas.value_or(std::vector<RewardData>()), data->type,
                                    GTimeUtils::GetLocalTimeStamp() - data->_st);
}

bool OrderBase::flyRewards() {
    bool isAnyFlying = false;
    for (const RewardData& reward : data->rewardDatas.value_or(std::vector<RewardData>())) {
        // Spins are left to `onClosed`. Gold 20, one spin and one product make two flights; a lone
        // spin makes none, and `pay` closes the card.
        if (isSpin(reward) || reward.count < 1) continue;
        isAnyFlying = true;
        payReward(reward);
        if (reward.type == RewardType::Product) reportProductOutput(reward);
    }
    // Only now, as the rewards start from where they are shown.
    rewardItemObj->setActive(false);
    // An order that pays only a spin keeps its picture while it shrinks.
    if (isAnyFlying) rewardProductObj->setActive(false);
    return isAnyFlying;
}

// Each reward is booked and paid apart, so that gems the server refuses stay owed without holding up the rest. Only
// what has been paid flies off; a card whose reward stays owed closes without its flight.
void OrderBase::payReward(const RewardData& reward) {
    // Copies the reward, as the list that `flyRewards` walks through is a temporary one and may be
    // gone when this runs.
    const auto flyOff = [this, reward] {
        OrderNews::raise(
            {.kind = OrderNews::Kind::RewardFlies, .card = Ref(this), .reward = &reward, .tag = rewardTag});
    };
    OwedRewards::ins().grant({reward}, rewardTag, false, {this, flyOff}, {this, &OrderBase::close});
}

Vec2 OrderBase::rewardFrom(const RewardData& reward) const {
    return reward.type == RewardType::Product ? rewardProductIcon->node()->worldPosition() : goldPos->worldPosition();
}

void OrderBase::reportProductOutput(const RewardData& reward) const {
    const bool isSpecial = data->type == OrderType::OrderSpecial;
    const char* onEventDay = isSpecial ? "EventSpecialOrder" : "EventOrder";
    const char* onOtherDay = isSpecial ? "SpecialOrder" : "";
    LogEvent::ins().OutPut_Get(OrderUtils::isEventDay(battle->battleType()) ? onEventDay : onOtherDay, reward.id);
}

void OrderBase::leave() {
    // Tested here as well as in `leaveWithRefresh`, or a busy card would still count for the daily
    // task.
    if (isBusy()) return;
    DailyTaskManager::ins().OnFinishTask(battle->battleType(), data->type, 1);
    leaveWithRefresh(closeRefresh);
}

void OrderBase::leaveWithRefresh(bool _closeRefresh) {
    if (isBusy()) return;
    closeRefresh = _closeRefresh;
    react("leave");
    close();
}

void OrderBase::removeFromStrip() {
    // Reached from both `pay` and `close`; for a served order the second call does nothing.
    if (std::exchange(isRemoved, true)) return;
    self().setInputMode(InputMode::Swallow);
    // Before the save, so that what is written no longer holds this order.
    battle->orderManager()->orderSubmit(*data);
    // The rebuild is a moment away, and a game that ended before it would bring a paid order back.
    DB::Order().saveOrders(battle->battleType(), false);
}

void OrderBase::close() {
    if (std::exchange(isClosing, true)) return;
    // Does the work for a customer who leaves, as no payment has removed the order before.
    removeFromStrip();
    battle->orderGrid()->removeItem(gridItem);
    tween::scale(content, 0, closeSeconds).ease(Ease::InBack).onComplete({this, [this] {
                                                                              self().destroy();
                                                                              onClosed();
                                                                          }});
}

void OrderBase::onClosed() {
    // One message is raised, however many spin rewards the order has.
    if (data->rewardDatas && std::ranges::any_of(*data->rewardDatas, isSpin)) {
        OrderNews::raise({.kind = OrderNews::Kind::FreeSpinsWon});
        EEvent::ins().Emit(EEventName::OnActivityEntranceInfoChange);
    }
    // False only when `leaveWithRefresh` was told so; the caller then sees to the strip itself.
    if (closeRefresh) battle->orderManager()->orderRefresh();
}
