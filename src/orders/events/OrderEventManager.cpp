/*
 * Plans the event days of the main board, turns the plan into orders, gathers points and pays for
 * the stars. `dayStart` counts `DayCd` down: below zero `eventPre` picks an event and its
 * customers, and at zero `eventStart` hands out their orders. While the event runs, `addScore`
 * collects points, which `dayEnd` turns into stars before it clears the calendar and pays. All of
 * this state lives in `DB::OrderEvent()`, and `NextEventId` names the event from its planning to
 * its end.
 */
#include "orders/events/OrderEventManager.h"

#include <cmath>

#include "board/bag/MyItemManager.h"
#include "board/live/GBattle.h"
#include "board/live/LayerBattle.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/OrderRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/OrderEvent.h"
#include "economy/rewards/OwedRewards.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/ListExtend.h"
#include "orders/OrderManager.h"
#include "orders/OrderUtils.h"
#include "orders/events/OrderEventNews.h"
#include "orders/events/OrderEventUtils.h"
#include "platform/core/Checked.h"
#include "services/analytics/LogEvent.h"

namespace {

constexpr int mostHints = 4;
// Below zero, so that the next `dayStart` plans an event instead of starting one.
constexpr int nothingPlanned = -1;
constexpr const char* ratingTag = "orderEventReward";

// Goes by `NextEventId`, so it must be called before `dayEnd` clears that id.
const cfbt_orderEvent& currentEvent() {
    return OrderEventUtils::getEventCfg(DB::OrderEvent().NextEventId);
}

bool isRunningOn(BattleType board) {
    return board == BattleType::battle && OrderUtils::isEventDay(board);
}

// The entry of a list "a|b|c" that is nearest to the index; 0 for an empty list.
int entryOf(std::string_view list, int index) {
    // An index outside the list takes the nearer end: in "10|6|2", index 5 gives 2 and index -1
    // gives 10.
    const std::vector<int> entries = GUtils::strSplit2Int(list, '|');
    return entries.empty() ? 0 : entries[std::clamp(index, 0, static_cast<int>(entries.size()) - 1)];
}

// Gives each product of the order its chance to be one of the hints. The strip chooses the rest.
void askForHints(OrderData& order, const cfbt_orderEvent& event) {
    order.productCount = event.isSpecialOrder == 1 ? OrderUtils::mostProducts : OrderUtils::randomProductCount();
    std::vector<int> hints = DB::OrderEvent().HintProducts;
    // Each slot takes at most one hint, the first whose own draw succeeds. A hint that wins stays
    // in the list and can win a later slot too.
    for (int slot = 0; slot < order.productCount; ++slot) {
        ListExtend::RandomSort(hints);
        const auto isLucky = [&](int) { return Random::shared().range(0, 100) <= event.preProductProbability; };
        if (const auto hint = std::ranges::find_if(hints, isLucky); hint != hints.end()) {
            Log::info("use HintProduct : {}", *hint);
            order.products.push_back(*hint);
        }
    }
}

// `visit` counts how often the customer has come before on this day.
void askForScripted(OrderData& order, const cfbt_orderRolesProducts& customer, size_t visit) {
    const std::vector<std::string> wishes = strings::split(customer.eventProducts, '|');
    // With wishes "11,12|13", visit 0 asks for 11 and 12, visit 1 for 13, and every later visit
    // for 11 and 12 again. The reward below uses the same index, and an id without a row leaves
    // the order's reward as it was.
    if (visit >= wishes.size()) visit = 0;
    order.products = GUtils::strSplit2Int(wishes[visit], ',');
    const std::vector<int> rewards = GUtils::strSplit2Int(customer.eventRewardId, '|');
    if (visit < rewards.size() && DataCfg::cfbt_rewards().contains(rewards[visit])) order._rewardId = rewards[visit];
}

OrderDataList makeEventOrders(const cfbt_orderEvent& event) {
    const auto specials = OrderEventUtils::getOrderSpecialsDic();
    std::map<int, size_t> visits;
    OrderDataList orders;
    for (const OrderPreRoleData& planned : DB::OrderEvent().PreRoles) {
        const std::shared_ptr<OrderData> order = OrderUtils::newOrder(OrderType::Order);
        order->roleId = planned.roleId;
        order->_quality = planned.quality;
        const auto& customer = checked::require(OrderEventUtils::getOneOrderRoleProduct(planned.roleId));
        if (customer.eventProducts.empty()) {
            askForHints(*order, event);
        } else {
            // The count is raised after its use, so the first visit passes 0.
            askForScripted(*order, customer, visits[customer.id]++);
        }

        if (event.isSpecialOrder == 1) {
            const cfbt_orderSpecial* special = specials.valueOr(planned.roleId);
            if (!special) {
                Log::error("OrderEventUtils.getOrderSpecialsDic no find specialCfg : {}", planned.roleId);
                // Only this customer is dropped; the others still get their orders.
                continue;
            }
            order->type = OrderType::OrderSpecial;
            // `OrderSpecial` takes a positive id for a prize already drawn and would stop its
            // clock.
            order->_rewardId = 0;
            order->spc_seconds = MyItemManager::getSpecialOrderTime(*special);
        }
        orders.push_back(order);
    }
    return orders;
}

int starsFor(int score, const cfbt_orderEvent& event) {
    // The first entry counts as the best result of an order. With 10 orders and a first entry of 5
    // the full score is 50, so a score of 21 is a share of 0.42, or 2.1 of 5 stars, rounded up to
    // 3. A score of 0 still earns one star.
    const int fullScore = event.orderCount * entryOf(event.scores, 0);
    if (fullScore <= 0) return 1;
    const float share = static_cast<float>(score) / static_cast<float>(fullScore);
    return std::clamp(static_cast<int>(std::ceil(share * OrderEventManager::mostStars)), 1,
                      OrderEventManager::mostStars);
}

}  // namespace

bool OrderEventManager::dayStart(BattleType battleType) {
    if (battleType != BattleType::battle || DB::Order().GetDay(battleType) < cf_const::values().orderEventStartDay)
        return false;

    DataCenter::OrderEvent& calendar = DB::OrderEvent();
    // A count of 1 drops to 0 and starts the event on this same day. A count of 0 stays, so
    // `dayEnd` must have closed the last event before, or it would start again.
    if (calendar.DayCd > 0) --calendar.DayCd;
    if (calendar.DayCd < 0) eventPre();
    // With no event planned the new day still shows its number; the strip plans it as an ordinary day.
    if (calendar.DayCd == 0 && calendar.NextEventId != 0) eventStart(battleType);
    OrderEventNews::raise({.kind = OrderEventNews::Kind::NewDay,
                           .eventId = calendar.NextEventId,
                           .day = DB::Order().GetDay(battleType),
                           .daysLeft = calendar.DayCd});
    return true;
}

void OrderEventManager::eventPre() {
    const std::optional<OrderEventUtils::Choice> choice = OrderEventUtils::getEventId();
    if (!choice) return;
    DataCenter::OrderEvent& calendar = DB::OrderEvent();
    // Stored before the customers are drawn, because `currentEvent` in the loop below reads it.
    calendar.NextEventId = choice->eventId;
    const auto customers = OrderEventUtils::getOrderRoleProducts();
    // Without customers the loop below would draw from an empty pool. `DayCd` is not touched on
    // this path and stays below zero.
    if (customers.empty()) {
        // Tomorrow tries again, and may find another event.
        Log::error("no roleProduct: {}", choice->eventId);
        calendar.NextEventId = 0;
        return;
    }

    calendar.DayCd = choice->dayCd;
    std::vector<OrderPreRoleData> planned;
    std::vector<const cfbt_orderRolesProducts*> pool;
    while (std::ssize(planned) < currentEvent().orderCount) {
        // Nobody comes again before all have had a turn: with 3 customers and 5 orders, the first
        // three differ and the last two come from a fresh pool.
        if (pool.empty()) pool = customers;
        planned.push_back({.quality = OrderUtils::randomQuality(), .roleId = ListExtend::RandomPop(pool)->id});
    }
    calendar.PreRoles.Set(planned);
    OrderEventUtils::setEventAllProducts();
}

void OrderEventManager::eventStart(BattleType battleType) {
    DataCenter::OrderEvent& calendar = DB::OrderEvent();
    const cfbt_orderEvent& event = currentEvent();
    DB::Order().DayType.Set(battleType, DayOrderType::Event);
    if (calendar.IsRandomEvent) calendar.ShowedRandomEventIds.AddOnce(event.id);
    LogEvent::ins().Day_Start(calendar.PreRoles.Count(), OrderEventUtils::dayTypeName(event), event.id);

    const OrderDataList orders = makeEventOrders(event);
    Log::info("{} eventStart : {}", event.id, orders.size());
    // The orders come first: a leaving card can set off a rebuild, which would end an event that has none.
    DB::Order().addOrders(battleType, orders, false);
    const Ref<GBattle> active = GBattle::ActiveBattle();
    // Another board may be the active one, in which case the main board is taken from its layer.
    // Without either, only the saved orders change.
    if (const Ref<GBattle> board = active && active->isMain() ? active : LayerBattle::battle())
        board->orderManager()->removeAllOrder(false);
}

// Booked and paid as the event ends, before its rating shows it: paid once however the game ends, and gems that the
// server refuses stay owed.
int OrderEventManager::payRating(int eventId) {
    const cfbt_orderEvent& event = OrderEventUtils::getEventCfg(eventId);
    // `eventEnd` has to run first, for it adds the stars read here.
    const int earned = checked::last(DB::OrderEvent().Stars.Get());
    const cfbt_reward* reward = OrderEventUtils::starReward(earned, event);
    LogEvent::ins().Day_Finish(event.orderCount, OrderEventUtils::dayTypeName(event), eventId, earned,
                               reward ? reward->products : "");
    if (!reward) return 0;
    const OwedRewards::Ticket ticket =
        OwedRewards::ins().promise(reward->getRewardDatas(false, false, true), ratingTag);
    OwedRewards::ins().pay(ticket, false);
    return ticket;
}

bool OrderEventManager::dayEnd(BattleType battleType) {
    if (!isRunningOn(battleType)) return false;
    DataCenter::OrderEvent& calendar = DB::OrderEvent();
    // Kept aside, because the id is cleared below while the news and the payment still need it.
    const int eventId = calendar.NextEventId;
    // Reads the score and the event id, so it must come before both are reset.
    eventEnd();

    DB::Order().DayType.Set(battleType, DayOrderType::Sort);
    calendar.DayCd = nothingPlanned;
    calendar.Scores = 0;
    calendar.HintProducts.Clear();
    calendar.PreRoles.Clear();
    calendar.HinProductLibs.Clear();
    calendar.NextEventId = 0;
    // The argument is worked out first, so the reward is already booked when listeners hear of the
    // rating.
    OrderEventNews::raise({.kind = OrderEventNews::Kind::Evaluated, .eventId = eventId, .ticket = payRating(eventId)});
    return true;
}

bool OrderEventManager::isEvaluating() {
    // The first call fetches the stored function, the second one asks it.
    return OrderEventNews::ratingShown()();
}

void OrderEventManager::eventEnd() {
    DataCenter::OrderEvent& calendar = DB::OrderEvent();
    const cfbt_orderEvent& event = currentEvent();
    const int stars = starsFor(calendar.Scores, event);
    // Stars start at 1 and entries at 0: one star takes the first weight, five stars the fifth or,
    // in a shorter list, the last.
    if (calendar.IsRandomEvent) calendar.addRandomEventExWeight(event.id, entryOf(event.starAddWeight, stars - 1));
    calendar.Stars.Add(stars);
}

void OrderEventManager::addScore(BattleType battleType, int index) {
    if (!isRunningOn(battleType)) return;
    // An index past the end of the list earns the last entry.
    const int points = entryOf(currentEvent().scores, index);
    DB::OrderEvent().Scores += points;
    Log::info("add score:{}", points);
}

void OrderEventManager::addHintProduct(BattleType battleType) {
    DataCenter::OrderEvent& calendar = DB::OrderEvent();
    if (battleType != BattleType::battle || calendar.NextEventId < 1) return;
    if (calendar.HintProducts.Count() == mostHints || calendar.HinProductLibs.Count() == 0) return;

    const int product = Random::shared().pick(calendar.HinProductLibs.Get());
    // The product moves from the library to the hints, so later picks draw from what is left until
    // four hints are out or the library is empty.
    calendar.HinProductLibs.Remove(product);
    calendar.HintProducts.Add(product);
    Log::info("addHintProduct: {}", product);
    OrderEventNews::raise(OrderEventNews::Kind::HintAdded);
}
