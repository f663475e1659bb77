/*
 * Picks the order event that comes next and finds the config rows belonging to it. getEventId
 * prefers the scripted events, which are tied to a day, and falls back on a weighted random draw
 * once none lies ahead. The row lookups filter by the NextEventId saved in the calendar, so they
 * answer for that event and no other. setEventAllProducts walks the planned customers, lets
 * HintLibrary gather what each might ask for, and stores the result as the library of hints. The
 * calendar must therefore hold its NextEventId and PreRoles before that call.
 */
#include "orders/events/OrderEventUtils.h"

#include <set>

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/OrderRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/OrderEvent.h"
#include "data/modules/board/Products.h"
#include "framework/utils/GUtils.h"
#include "orders/CfgOrderUtils.h"
#include "orders/OrderGenerateManager.h"
#include "platform/core/Lists.h"

namespace {

constexpr BattleType mainBoard = BattleType::battle;

// The pointers lead into `table` itself, so they last as long as its rows stay in place. While no
// event is saved (id 0) the result is empty, even if a row carries the event id 0.
template <class Row>
std::vector<const Row*> rowsOfEvent(const std::vector<Row>& table) {
    const int eventId = DB::OrderEvent().NextEventId;
    std::vector<const Row*> rows;
    for (const Row& row : table) {
        if (eventId != 0 && row.battleType == BattleType::anyBattle && row.eventId == eventId) rows.push_back(&row);
    }
    return rows;
}

// The row that stands in may belong to another event or customer, so a caller who needs the right
// one must compare its id. Null comes back just for an empty table.
template <class Row>
const Row* rowOfRole(const std::vector<Row>& table, int roleId, std::string_view asker) {
    for (const Row* row : rowsOfEvent(table)) {
        if (row->id == roleId) return row;
    }
    Log::error("{} no find eventId: {} roleId: {}", asker, DB::OrderEvent().NextEventId, roleId);
    return table.empty() ? nullptr : &table.front();
}

// Draws among the random events not shown yet. Once each has been shown, the memory is cleared and
// all of them are open again, so none repeats before the round is through. The draw itself does
// not mark its event as shown.
std::optional<OrderEventUtils::Choice> drawRandomEvent() {
    DataCenter::OrderEvent& calendar = DB::OrderEvent();
    const auto all = OrderEventUtils::getEventCfgs(OrderEventType::Random);
    if (all.empty()) return std::nullopt;
    auto fresh = all;
    std::erase_if(fresh, [&](const auto* event) { return calendar.ShowedRandomEventIds.Contains(event->id); });
    if (fresh.empty()) {
        calendar.ShowedRandomEventIds.Clear();
        fresh = all;
    }

    std::vector<int> weights;
    // The weights stand in the order of `fresh`, so the index drawn from them picks the event.
    for (const auto* event : fresh) weights.push_back(event->showWeight + calendar.getRandomEventExWeight(event->id));
    const std::vector<int>& days = cf_const::values().orderEventRandomDays;
    // The upper bound of the range is excluded, hence the + 1: days of 3 and 5 give a start in 3,
    // 4 or 5 days.
    return {{fresh.at(GUtils::getWeightRandomIndex(weights))->id, Random::shared().range(days.at(0), days.at(1) + 1)}};
}

// Gathers what an event's customers might ask for.
class HintLibrary {
public:
    // A list of event products on the customer's row settles the matter, and its filter and lines
    // are then not looked at. Both separators count alike there: "11|12,13" reads as 11, 12 and
    // 13.
    void addCustomer(const cfbt_orderRolesProducts& customer, int quality, bool isSpecial) {
        if (!customer.eventProducts.empty()) {
            return add(GUtils::strSplit2Int(strings::replaceAll(customer.eventProducts, "|", ","), ','));
        }
        const std::vector<int> filter = GUtils::strSplit2Int(customer.productFilter, '|');
        const cfbt_orderQuality& row = CfgOrderUtils::getOrderQuality(mainBoard, quality);
        const auto windows =
            OrderUtils::getQualityAllowProducts(nullptr, row.lineLimitSpecial, row.lineLimit, filter, isSpecial);
        for (const auto [line, weight] : OrderGenerateManager::getRoleLines(customer)) {
            // The pair is remembered before the line is checked, so a line that cannot be created
            // is not checked again at the same quality.
            if (!seen.emplace(quality, line).second || !DB::Products().canCreateLine(mainBoard, line)) continue;
            // A line that has a window of allowed products gives the whole window. The creators'
            // products are asked for just when it has none.
            if (const std::vector<int>* window = windows.find(line)) {
                add(*window);
                continue;
            }
            for (const int product : OrderUtils::getCreatorAllowProducts(mainBoard, line, quality, filter, isSpecial)) {
                Log::debug("setEventAllProducts qualityCreatorAllowProducts : {}", product);
                add({product});
            }
        }
    }

    std::vector<int> products;

private:
    // Several lines and customers can lead to the same product, which is kept once.
    void add(const std::vector<int>& more) {
        for (const int product : more) {
            lists::addOnce(products, product);
        }
    }

    // Qualities and lines.
    std::set<std::pair<int, int>> seen;
};

}  // namespace

// The search needs the events sorted by day, and the stable sort lets the first in the table win
// among events of one day. With events on days 3, 7 and 7, day 5 gives the first of day 7 with 2
// days to go, day 7 gives it with 0, and day 8 leads to the random draw. IsRandomEvent is saved
// even when that draw finds nothing.
std::optional<OrderEventUtils::Choice> OrderEventUtils::getEventId() {
    const int today = DB::Order().GetDay(mainBoard);
    auto scripted = getEventCfgs(OrderEventType::Sort);
    std::ranges::stable_sort(scripted, {}, &cfbt_orderEvent::sortDay);
    const auto next = std::ranges::lower_bound(scripted, today, {}, &cfbt_orderEvent::sortDay);

    DB::OrderEvent().IsRandomEvent = next == scripted.end();
    return next == scripted.end() ? drawRandomEvent() : Choice{(*next)->id, (*next)->sortDay - today};
}

// Star counts start at 1 and list positions at 0: of "21|22|23", 2 stars give reward 22, while 0
// or 4 stars give none.
const cfbt_reward* OrderEventUtils::starReward(int stars, const cfbt_orderEvent& event) {
    const std::vector<int> ids = GUtils::strSplit2Int(event.starRewards, '|');
    return stars >= 1 && stars <= std::ssize(ids) ? DataCfg::cfbt_rewards().find(ids[stars - 1]) : nullptr;
}

std::vector<const cfbt_orderEvent*> OrderEventUtils::getEventCfgs(OrderEventType type) {
    std::vector<const cfbt_orderEvent*> events;
    for (const auto& [id, event] : DataCfg::cfbt_orderEvents()) {
        if (event.type == type) events.push_back(&event);
    }
    return events;
}

const cfbt_orderEvent& OrderEventUtils::getEventCfg(int eventId) {
    if (const cfbt_orderEvent* event = DataCfg::cfbt_orderEvents().find(eventId)) return *event;
    Log::error("no this order event: {}", eventId);
    return checked::first(DataCfg::cfbt_orderEvents()).second;
}

const char* OrderEventUtils::dayTypeName(const cfbt_orderEvent& cfg) {
    return cfg.isSpecialOrder == 1 ? "Group" : "Normal";
}

void OrderEventUtils::setEventAllProducts() {
    DataCenter::OrderEvent& calendar = DB::OrderEvent();
    const bool isSpecial = getEventCfg(calendar.NextEventId).isSpecialOrder == 1;
    HintLibrary library;
    for (const OrderPreRoleData& planned : calendar.PreRoles) {
        library.addCustomer(checked::require(getOneOrderRoleProduct(planned.roleId)), planned.quality, isSpecial);
    }
    calendar.HinProductLibs.Set(library.products);
    Log::info("setEventAllProducts DB.OrderEvent.HinProductLibs:{}", library.products.size());
}

int OrderEventUtils::getRandomRoleId() {
    return Random::shared().pick(DB::OrderEvent().PreRoles.Get()).roleId;
}

const cfbt_orderRolesProducts* OrderEventUtils::getOneOrderRoleProduct(int roleId) {
    return rowOfRole(DataCfg::cfbt_orderRolesProductss(), roleId, "getOneOrderRoleProduct");
}

const cfbt_orderSpecial* OrderEventUtils::getOneOrderSpecial(int roleId) {
    return rowOfRole(DataCfg::cfbt_orderSpecials(), roleId, "getOneOrderSpecial");
}

std::vector<const cfbt_orderRolesProducts*> OrderEventUtils::getOrderRoleProducts() {
    return rowsOfEvent(DataCfg::cfbt_orderRolesProductss());
}

std::vector<const cfbt_orderSpecial*> OrderEventUtils::getOrderSpecialsList() {
    return rowsOfEvent(DataCfg::cfbt_orderSpecials());
}

// Of two rows for one role the first stays, which is also the one that getOneOrderSpecial finds.
OrderedMap<int, const cfbt_orderSpecial*> OrderEventUtils::getOrderSpecialsDic() {
    OrderedMap<int, const cfbt_orderSpecial*> byRole;
    for (const cfbt_orderSpecial* row : getOrderSpecialsList()) byRole.tryAdd(row->id, row);
    return byRole;
}
