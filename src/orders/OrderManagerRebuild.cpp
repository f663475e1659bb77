// The rebuild of the strip: the turn of the day, the top-up, and the dealing of cards.
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductRecommendManager.h"
#include "config/DataCfg.h"
#include "config/rows/OrderRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/OrderEvent.h"
#include "data/player/Story.h"
#include "economy/ads/Ads.h"
#include "framework/time/GTimeCycle.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "orders/OrderGenerateManager.h"
#include "orders/OrderManager.h"
#include "orders/OrderNews.h"
#include "orders/cards/OrderBase.h"
#include "orders/events/OrderEventManager.h"
#include "orders/stories/StoryManager.h"
#include "orders/stories/StoryUtils.h"
#include "platform/core/Lists.h"
#include "rankings/tower/TowerManager.h"
#include "services/analytics/CrashReportBridge.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/tutorial/TeacherManager.h"

namespace {

constexpr const char* dailyResetKey = "Order_Extern_State";
constexpr int insertedSortId = 2;
constexpr float guideDelay = 0.03f;

// A list can be long enough and still have a gap: with productCount 3, {12, 15} is too short, and
// {12, 0, 15} is refused for its 0.
bool needsGenerating(const OrderData& order) {
    return order.roleId == 0 || order.products.empty() || std::ssize(order.products) < order.productCount ||
           lists::contains(order.products, 0);
}

}  // namespace

void OrderManager::orderInit(bool isRefresh, int forceShowId, bool isBuySpecialOrder) {
    rebuild(isRefresh, forceShowId == 0 ? std::nullopt : std::optional(forceShowId), isBuySpecialOrder);
}

void OrderManager::orderRefresh() {
    orderInit(true, 0, false);
    TeacherManager::ins().checkBuildTipTeacher(battle);
}

// The order has to be in the saved list before the rebuild, as dealCards deals only from there. As
// the forced one it gets past the limit of a full strip.
void OrderManager::insertOrder(const Record& data) {
    if (orders.contains(data->id)) return;
    data->_sort_id = insertedSortId;
    // With a quality already set, setQuality leaves this order alone, and beforeFinishQuality is
    // kept for the next one.
    data->_quality = 1;
    DB::Order().addOrders(battle->battleType(), {data}, false);
    rebuild(true, data->id, false);
}

// Each failed pass has dropped an order, so the next one starts without it. The purchase is passed
// on in the first pass only, or a retry could make a second bought order.
void OrderManager::rebuild(bool isRefresh, std::optional<int> forcedId, bool isBuySpecialOrder) {
    Rebuild outcome = tryRebuild(forcedId, isBuySpecialOrder);
    // The order that must show still does, when another could not be made.
    while (outcome == Rebuild::Retry) outcome = tryRebuild(forcedId, false);
    if (outcome == Rebuild::Done) finishRebuild(isRefresh);
}

OrderManager::Rebuild OrderManager::tryRebuild(std::optional<int> forcedId, bool isBuySpecialOrder) {
    const BattleType board = battle->battleType();
    int showMax = battle->config().OrderShowMaxCount;
    if (battle->isTower()) showMax = std::min(showMax, TowerManager::ins().getNeedOrder());
    if (showMax < 1) return Rebuild::Postponed;
    if (showMax == 1 && orders.size() == 1) {
        setTagProducts();
        return Rebuild::Postponed;
    }

    // Must come before the special orders: setSpecialOrders checks today's count against the free
    // limit, and yesterday's count would hold them back.
    resetDailyCounts();
    const bool isEventDay = OrderUtils::isEventDay(board);
    if (!isEventDay && battle->config().HasOrderSpecial) {
        OrderUtils::setSpecialOrders(board, isBuySpecialOrder);
        OrderUtils::setOthersOrders(board);
    }

    DataCenter::Order& saved = DB::Order();
    const auto plain = static_cast<int>(saved.getOrdersByType(board, OrderType::Order).size());
    const int pending = saved.GetDayOrderCount(board);
    // An event day counts the whole saved list, an ordinary day its plain orders and those still
    // pending. With OrderFillRemainCount 1, one plain order and one pending make 2, and the day
    // goes on; when one of them is gone, the next day may begin.
    const int remaining = isEventDay ? static_cast<int>(saved.getOrdersAll(board).size()) : plain + pending;
    if (remaining > battle->config().OrderFillRemainCount) {
        removeOrderAds();
    } else if (isDayBarren) {
        // An earlier pass has planned a day that gave no card. Turning the day again could use up
        // day after day, so the pass goes on with what the list holds.
        Log::error("no order of day {} could be made on the board {}", saved.GetDay(board), board);
    } else if (!beginDay()) {
        // The day has turned in the save, so its orders must be there too if the player quits with the dialog open.
        saved.saveOrders(board);
        return Rebuild::Postponed;
    }

    topUp(plain, pending);
    return dealCards(showMax, forcedId) ? Rebuild::Done : Rebuild::Retry;
}

// Lowering isDayBarren lets a later rebuild turn the day again. The save comes last because
// dealing writes the quality, role, products and reward into the order records.
void OrderManager::finishRebuild(bool isRefresh) {
    isDayBarren = false;
    sortOrderItems();
    if (DB::Order().GetDayOrderType(battle->battleType()) == DayOrderType::Random) {
        battle->storyManager()->checkRoleEnoughDialog(StoryChapterType::Gathering);
    }
    setTagProducts();
    if (isRefresh) battle->productManager()->refreshOrderTags();
    battle->productRecommendManager()->resetState();
    GTimer::ins().addDelay({this, &OrderManager::checkLeaveGuide}, guideDelay, "order checkGuide");
    DB::Order().saveOrders(battle->battleType(), true);
}

void OrderManager::resetDailyCounts() {
    const BattleType board = battle->battleType();
    DataCenter::Order& saved = DB::Order();
    if (GTimeCycle::ins().getEverydayState(dailyResetKey)) {
        saved.OrderSpecialResetPayCount = 0;
        saved.OrderSpecialResetFreeCount = 0;
    }
    if (!GTimeCycle::ins().getEverydayState(dailyResetKey + enumName(board))) return;

    saved.OrderSpecialDayCount.Set(board, 0);
    saved.OrderOthersShowNum.Set(board, 0);
    for (const Record& others : saved.getOrdersByType(board, OrderType::OrderOthers)) {
        if (const Ref<OrderBase> card = orders.valueOr(others->id)) {
            Log::error("OrderOthers leave");
            card->leave();
        }
    }
    saved.clearOrderByType(board, OrderType::OrderOthers);
}

// The first two returns come before the day number is raised, so a day that an event holds back is
// not counted, and a later rebuild can begin it.
bool OrderManager::beginDay() {
    const BattleType board = battle->battleType();
    const DataCenter::OrderEvent& calendar = DB::OrderEvent();
    OrderEventManager& events = OrderEventManager::ins();
    if (battle->isMain() && events.isEvaluating()) return false;
    if (battle->isMain() && calendar.DayCd == 0 && events.dayEnd(board)) return false;

    DB::Order().Day.Increase(board, 1);
    if (battle->isMain()) LogEvent::ins().UserSet("Day_ID", DB::Order().GetDay(board));
    OrderNews::raise({.kind = OrderNews::Kind::DayBegun});

    // Not asked on an event day. An announcement does not stop the planning below; it only puts
    // off the dealing of the cards.
    const bool isAnnounced = !OrderUtils::isEventDay(board) && events.dayStart(board);
    // An event brings its own customers.
    if (!battle->isMain() || calendar.DayCd > 0 || calendar.NextEventId == 0) planDay();
    return !isAnnounced;
}

// isDayBarren goes up before any order is made, so it stands even when making them fails. A story
// day takes its scripted orders and adds its chapter. If the script gives none, that is logged,
// and the day falls back to generated orders.
void OrderManager::planDay() {
    const BattleType board = battle->battleType();
    DataCenter::Order& saved = DB::Order();
    isDayBarren = true;
    if (const cf_storyChapter* chapter = StoryUtils::getDayStory(board)) {
        if (auto scripted = battle->orderGenerateManager()->getDaySortOrders(); !scripted.empty()) {
            saved.DayType.Set(board, DayOrderType::Story);
            saved.addOrders(board, std::move(scripted), false);
            return battle->storyManager()->addStory(*chapter);
        }
        Log::error("no this day:{} order", saved.GetDay(board));
    }
    guarded([&] { saved.addOrders(board, battle->orderGenerateManager()->getDayOrders(), false); });
}

// Moves pending orders into the list as blanks, whose customer and products are made when they are
// dealt. With 5 places, 3 plain orders and 4 pending, min(2, 4) adds 2 blanks and leaves 2
// pending. When the places are taken the count is 0 or less, and nothing changes.
void OrderManager::topUp(int plainCount, int pendingCount) {
    const int count = std::min(battle->config().OrderShowMaxCount - plainCount, pendingCount);
    if (count < 1) return;
    DB::Order().DayOrderCount.Set(battle->battleType(), pendingCount - count);
    DB::Order().addOrders(battle->battleType(), OrderGenerateManager::blankOrders(count), false);
    Log::info("newDayOrderCount: {}", pendingCount - count);
}

bool OrderManager::dealCards(int showMax, std::optional<int> forcedId) {
    const BattleType board = battle->battleType();
    const bool isEventDay = OrderUtils::isEventDay(board);
    qualityCount.clear();
    for (const Record& order : OrderDataList(DB::Order().getOrdersAll(board, true))) {
        if (orders.contains(order->id)) {
            ++qualityCount[order->_quality];
            continue;
        }
        // A customer who was on show before the game ended keeps a place, even on a strip that a forced
        // order has filled.
        const bool wasShown = order->_st >= 0;
        // An empty forcedId equals no id. Orders that are not plain pass the limit on ordinary
        // days only; on an event day they wait for a place like the rest, so getOrderCount is then
        // told to count specials.
        const bool alwaysShows = order->id == forcedId || wasShown || (order->type != OrderType::Order && !isEventDay);
        // The rest wait, but one that must show may stand behind them.
        if (!alwaysShows && getOrderCount(isEventDay) >= showMax) continue;

        if (isEventDay && order->type == OrderType::OrderOthers) {
            DB::Order().finishOrder(board, order->id);
        } else if (!dealCard(order)) {
            orderSubmit(*order);
            return false;
        }
    }
    return true;
}

bool OrderManager::dealCard(const Record& data) {
    setQuality(*data);
    Record adData;
    if (data->type == OrderType::OrderOthers) {
        data->products.clear();
        data->roleId = OrderUtils::nobodyRoleId;
    } else if (!setOrderRoleAndProducts(*data, adData)) {
        return false;
    }
    if (adData && Ads::IsCanShowRewardAd(ADPlacementReward::FnishOrder)) addOrder(OrderBase::create(battle, adData));

    addOrder(OrderBase::create(battle, data));
    ++qualityCount[data->_quality];
    DB::Story().UnlockRoles.AddOnce(data->roleId);
    // A special order's card does not show that the day's own orders work, so only a plain one
    // lifts the mark. If a later order fails, the retry may then begin another day.
    if (data->type == OrderType::Order) isDayBarren = false;
    return true;
}

void OrderManager::setQuality(OrderData& data) {
    if (data._quality != 0) return;
    const auto& changes = DataCfg::cfbt_orderQualityChanges();
    if (battle->config().OrderQualityRandom && !changes.empty()) {
        data._quality = GUtils::RandomDictKey(changes);
        return;
    }
    if (const cfbt_orderQualityChange* change =
            beforeFinishQuality != 0 ? changes.find(beforeFinishQuality) : nullptr) {
        // The row for the last removed order's quality gives the weights, and a drawn index of 2
        // means quality 3. The 0 set below makes this count for one order, and the next ones go by
        // the default counts.
        data._quality = 1 + GUtils::getWeightRandomIndex(change->changeProbability);
        beforeFinishQuality = 0;
        return;
    }
    // Lower qualities fill up first. With defaultCount 2 for quality 1 and 1 for quality 2, a
    // count of two and none leads to quality 2.
    for (int quality = 1; quality <= OrderUtils::qualityLevels; ++quality) {
        if (const auto* row = changes.find(quality); row && qualityCount[quality] < row->defaultCount) {
            data._quality = quality;
            return;
        }
    }
    // The strip has its share of every quality: one of the two easier ones.
    data._quality = 1 + Random::shared().range(0, 2);
}

// An order that already has rewards keeps them and brings no ad order, so dealing it again after a
// reload changes nothing. A standard exception becomes false, and the caller drops this one order
// instead of losing the whole strip.
bool OrderManager::setOrderRoleAndProducts(OrderData& data, Record& adData) {
    const BattleType board = battle->battleType();
    try {
        if (OrderUtils::hasCustomer(data) && needsGenerating(data))
            battle->orderGenerateManager()->setOrderRoleAndProducts(data);
        if (data.rewardDatas) return true;
        OrderUtils::setOrderReward(board, data);
    } catch (const std::exception& problem) {
        const std::string report = fmt::format("setOrderRoleAndProducts error roleId: {}, error msg: {}, track: {}",
                                               data.roleId, problem.what(), __func__);
        Log::error(report);
        CrashReportBridge::LogException(report);
        return false;
    }

    const bool isRandomDay = DB::Order().GetDayOrderType(board) == DayOrderType::Random;
    if (isRandomDay && data.type == OrderType::Order && battle->config().HasAdOrder) {
        Record none;
        adData = OrderUtils::getAdOrder();
        // The call to itself goes one level deep: an ad order is not of type Order, so the inner
        // call does not reach getAdOrder, and `none` stays empty. If the ad order fails, the
        // customer's order still stands.
        if (adData && !setOrderRoleAndProducts(*adData, none)) adData = nullptr;
    }
    return true;
}
