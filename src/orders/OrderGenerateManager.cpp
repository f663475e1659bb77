/*
 * Decides which orders a board gets and what they ask for. A day opens with scripted rows or with
 * blank orders, and setOrderRoleAndProducts fills an order in: it settles the customer, gathers
 * candidates from the customer's lines and the order's quality, prefers what lies on the board and
 * draws the rest. The extra orders take another path: their products are known beforehand, and
 * insertCustomOrder hands them to the board's OrderManager. Their daily counts are kept in the
 * saved order data, but the pause between clear orders is remembered only in this object.
 */
#include "orders/OrderGenerateManager.h"

#include <cmath>

#include "board/items/Product.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductSearchManager.h"
#include "board/rules/ProductTagManager.h"
#include "config/DataCfg.h"
#include "config/GlobalData.h"
#include "config/cf_const.h"
#include "config/queries/BtConfigManager.h"
#include "config/rows/OrderRows.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "framework/time/GTimeCycle.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/ListExtend.h"
#include "framework/utils/StringExtend.h"
#include "orders/CfgOrderUtils.h"
#include "orders/OrderManager.h"
#include "orders/cards/OrderBase.h"
#include "orders/events/OrderEventUtils.h"
#include "platform/core/Lists.h"

namespace {

// Moves the first of the items that is a candidate into the order. The last candidate stays, to be asked for again.
bool takeFirstCandidate(const std::vector<Ref<Product>>& items, std::vector<int>& candidates, OrderData& order) {
    // The order of the items decides which one is taken, not the order of the candidates.
    const auto item =
        std::ranges::find_if(items, [&](const auto& other) { return lists::contains(candidates, other->id()); });
    if (item == items.end()) return false;
    order.products.push_back((*item)->id());
    if (candidates.size() > 1) lists::eraseFirst(candidates, (*item)->id());
    return true;
}

}  // namespace

OrderGenerateManager::Records OrderGenerateManager::blankOrders(int count) {
    Records records;
    for (int i = 0; i < count; ++i) records.emplace_back(OrderUtils::newOrder(OrderType::Order))->_quality = 0;
    return records;
}

OrderGenerateManager::Records OrderGenerateManager::getDayOrders() {
    const BattleType board = battle->battleType();
    DataCenter::Order& saved = DB::Order();
    const int day = saved.GetDay(board);
    // Days up to MaxSortDay are scripted; later ones are random. The scripted branch leaves
    // DayOrderCount as it was.
    if (day <= OrderUtils::MaxSortDay(board)) {
        saved.DayType.Set(board, DayOrderType::Sort);
        return getDaySortOrders();
    }

    const int customers = CfgOrderUtils::getOrderDay(board, day).roleCount;
    // With 12 customers in the plan and orderMaxCount at 5, five blank orders are returned and
    // DayOrderCount becomes 7.
    const int atOnce = std::min(cf_const::values().orderMaxCount, customers);
    saved.DayOrderCount.Set(board, customers - atOnce);
    saved.DayType.Set(board, DayOrderType::Random);
    return blankOrders(atOnce);
}

OrderGenerateManager::Records OrderGenerateManager::getDaySortOrders() const {
    const int day = DB::Order().GetDay(battle->battleType());
    Records records;
    for (const cfbt_order* row : BtConfigManager::GetCfbt_orders(battle->battleType())) {
        // Rows with day 0 or below belong to no day, even if the saved day itself is 0.
        if (row->day <= 0 || row->day != day) continue;
        OrderData& order = *records.emplace_back(std::make_shared<OrderData>());
        order.id = row->id;
        order.roleId = row->roleId;
        order.products = GUtils::strSplit2Int(row->products, '|');
        order._quality = row->quality;
        // The reward is a pair of item type and number, such as "3|20". Text with more or fewer
        // parts adds no reward.
        if (const std::vector<int> reward = GUtils::strSplit2Int(row->rewardItem, '|'); reward.size() == 2) {
            order.rewardDatas = {RewardData().setMyItem(static_cast<MyItemType>(reward[0]), reward[1])};
        }
    }
    return records;
}

int OrderGenerateManager::getRoleId() const {
    if (OrderUtils::isEventDay(battle->battleType())) return OrderEventUtils::getRandomRoleId();

    std::vector<int> roles;
    for (const auto* row : BtConfigManager::GetCfbt_orderRolesProducts(battle->battleType())) {
        // Rows with onlySpecial set to 1 are kept out of this draw.
        if (row->onlySpecial != 1) roles.push_back(row->id);
    }
    // Nobody stands at the counter twice while others could come.
    if (const auto& cards = battle->orderManager()->orders; cards.size() < roles.size()) {
        // Each card strikes out at most one role, and there are fewer cards than roles, so
        // somebody is left to pick: 4 cards and 6 roles leave at least 2. With 6 cards and 6 roles
        // nothing is struck out, and a customer may repeat.
        for (const auto& [id, card] : cards) lists::eraseFirst(roles, card->data->roleId);
    }
    return Random::shared().pick(roles);
}

// Each entry needs a line and a weight, since at() throws on a shorter one.
std::vector<OrderGenerateManager::WeightedLine> OrderGenerateManager::getRoleLines(
    const cfbt_orderRolesProducts& cfgRole) {
    std::vector<WeightedLine> lines;
    for (const auto& entry : StringExtend::ToInt(cfgRole.lines, 2, '|', ','))
        lines.push_back({entry.at(0), entry.at(1)});
    return lines;
}

// Works on its own copy of the lines, first dropping the unusable ones and then drawing by weight.
// The list must not be empty, because the draw indexes into it.
std::vector<int> OrderGenerateManager::getUseLines(std::vector<WeightedLine> lines,
                                                   const OrderUtils::LineProducts& qualityLines,
                                                   int needProductCount) const {
    // The loop below keeps one line even if all of them fail its tests. It is the one at the
    // front, so the shuffle makes that survivor a random one.
    ListExtend::RandomSort(lines);
    // Runs from the back, so that an erase does not shift the entries still to be looked at. The
    // index is signed because it ends at -1.
    for (auto i = std::ssize(lines) - 1; i >= 0 && lines.size() > 1; --i) {
        const int line = lines[i].line;
        if (!DB::Products().canCreateLine(battle->battleType(), line) || !qualityLines.contains(line))
            lines.erase(lines.begin() + i);
    }

    std::vector<int> chosen;
    while (std::ssize(chosen) < needProductCount) {
        std::vector<int> weights;
        for (const WeightedLine& entry : lines) weights.push_back(entry.weight);
        const int drawn = GUtils::getWeightRandomIndex(weights);
        const int line = lines.at(drawn).line;
        chosen.insert(chosen.begin() + Random::shared().range(0, static_cast<int>(chosen.size())), line);
        // The last line is kept and serves all remaining products. For three products from lines A
        // and B, drawing A first leaves B for the other two.
        if (lines.size() > 1) lines.erase(lines.begin() + drawn);
    }
    return chosen;
}

// Gives a count, not a yes or no; pickFromBoard holds it against the limits in the constants.
int OrderGenerateManager::hasOrderProductType(OrderProductType tp) const {
    const auto isOfType = [tp](const auto& entry) { return entry.second->data->proType == tp; };
    return static_cast<int>(std::ranges::count_if(battle->orderManager()->orders, isOfType));
}

// The order's quality must be set before this call, because the candidates depend on it. A
// customer that is already set is kept.
void OrderGenerateManager::setOrderRoleAndProducts(OrderData& data) {
    if (data.roleId == 0) data.roleId = getRoleId();
    int needCount = data.type == OrderType::OrderSpecial ? OrderUtils::mostProducts : OrderUtils::randomProductCount();
    // A count fixed on the order beats both the special order's maximum and the random count.
    if (data.productCount > 0) needCount = data.productCount;

    std::vector<int> candidates = findCandidates(data, needCount);
    // An order for a single product skips the board and takes a random candidate.
    if (needCount > 1) pickFromBoard(data, candidates);
    while (std::ssize(data.products) < needCount) {
        const int product = Random::shared().pick(candidates);
        data.products.push_back(product);
        // The order may end up shorter than wanted. If it needs 3 and has only candidates A and B,
        // it takes A, then B, and stops with two.
        if (candidates.size() < 2) break;
        lists::eraseFirst(candidates, product);
    }
}

// Goes through the drawn lines one by one and keeps the products that the quality allows, that are
// not listed yet and that mayAskFor accepts.
std::vector<int> OrderGenerateManager::findCandidates(const OrderData& data, int needCount) const {
    const BattleType board = battle->battleType();
    const bool isSpecial = data.type == OrderType::OrderSpecial;
    // Throws if the customer has no row, as nothing can be chosen without the customer's lines.
    const auto& customer =
        checked::require(CfgOrderUtils::getOrderRoleProduct(board, data.roleId), "the customer's row");
    const std::vector<int> filter = GUtils::strSplit2Int(customer.productFilter, '|');
    const std::vector<WeightedLine> tastes = getRoleLines(customer);
    std::vector<int> roleLines;
    for (const WeightedLine& taste : tastes) roleLines.push_back(taste.line);

    const cfbt_orderQuality& quality = CfgOrderUtils::getOrderQuality(board, data._quality);
    const auto windows =
        OrderUtils::getQualityAllowProducts(&roleLines, quality.lineLimitSpecial, quality.lineLimit, filter, isSpecial);

    std::vector<int> candidates;
    for (const int line : getUseLines(tastes, windows, needCount)) {
        const std::vector<int>* window = windows.find(line);
        // getUseLines may have kept a line without a quality window. The limits for such a line
        // come from its generator's row instead.
        const std::vector<int> allowed =
            window ? *window : OrderUtils::getCreatorAllowProducts(board, line, data._quality, filter, isSpecial);
        std::vector<int> products = OrderUtils::productsOfLine(line);
        // Goes from the top of the line down, so the product left over at the end is the lowest.
        // If all of 4 products are refused, the upper three are erased and the first stays. Once
        // another line has given a candidate, even the lowest is checked.
        for (auto i = std::ssize(products) - 1; i >= 0; --i) {
            // Rather than leave the order with nothing, the line's lowest product passes unchecked.
            if (candidates.empty() && products.size() == 1) break;
            const int product = products[i];
            const bool isAllowed = lists::contains(allowed, product);
            if (isAllowed && !window) Log::debug("setOrderRoleAndProducts qualityCreatorAllowProducts : {}", product);
            if (!isAllowed || lists::contains(candidates, product) || !mayAskFor(product))
                products.erase(products.begin() + i);
        }
        candidates.insert(candidates.end(), products.begin(), products.end());
    }
    return candidates;
}

bool OrderGenerateManager::mayAskFor(int productId) const {
    return !battle->productTagManager()->orderProductNeedCount(productId, cf_const::values().orderProductRepeatMax) &&
           OrderUtils::isOrderable(productId);
}

// Now and then an order is begun already, or waits for a generator that is cooling down.
void OrderGenerateManager::pickFromBoard(OrderData& data, std::vector<int>& candidates) const {
    const cf_const& rules = cf_const::values();
    const auto [open, cobwebs] = battle->productSearchManager()->findCanOrderProducts(false, true);
    const bool wantsOnMap = hasOrderProductType(OrderProductType::MapHasOne) < rules.orderMapProductCount;
    // A cooling order is considered only when there are enough MapHasOne orders, so one call aims
    // at one of the two kinds.
    const bool wantsCooling =
        !wantsOnMap && hasOrderProductType(OrderProductType::MapHasOneOtherCd) < rules.orderCdProductCount;

    // An item under a cobweb is tried first, whatever the two limits say, and does not change the
    // order's type.
    takeFirstCandidate(cobwebs, candidates, data);
    // With nothing open on the board, no product of a cooling generator is added either.
    if (!(wantsOnMap || wantsCooling) || open.empty()) return;
    if (takeFirstCandidate(open, candidates, data)) {
        // The type is set only when an open item was really taken, because hasOrderProductType
        // counts orders by it.
        data.proType = wantsOnMap ? OrderProductType::MapHasOne : OrderProductType::MapHasOneOtherCd;
    }
    if (!wantsCooling) return;
    if (const auto cooling = battle->productSearchManager()->findCreatorCdProductIds(true); !cooling.empty()) {
        // This product is not checked against the candidates: it comes from the cooling generators
        // and not from the customer's lines.
        data.products.push_back(Random::shared().pick(cooling));
    }
}

void OrderGenerateManager::insertClearOrder(bool isFullTile) {
    const cf_const& rules = cf_const::values();
    // Clear orders are for a player who is stuck, so a single card that can be submitted is enough
    // to hold them back.
    if (battle->orderManager()->hasCanSubmitOrder() || DB::User().Level < rules.clearOrderStartLevel) return;
    if (!battle->isMain() || battle->productManager()->canPutBag(BagType::Common) || !battle->config().HasClearOrder)
        return;

    auto& madeToday = DB::Order().ClearOrderCountDay;
    // The count must be set back for a new day before it is compared below. madeToday is a
    // reference, so the change goes into the saved data.
    if (GTimeCycle::ins().getEverydayState("Key_ClearOrderCountDay")) madeToday = 0;
    const int64_t now = GTimeUtils::GetLocalTimeStamp();
    if (madeToday > rules.clearOrderMaxCountDay || now - clearOrderTimestamp < rules.clearOrderCd) return;
    // The pause starts here, before the search, so it runs even if nothing is found to order. The
    // stamp starts at 0 in a new manager.
    clearOrderTimestamp = now;

    std::vector<int> lying;
    for (const auto& item : battle->productSearchManager()->findCanOrderProducts(true, false).open)
        lying.push_back(item->id());
    for (int made = 0; made < rules.clearOrderShowCount && !lying.empty(); ++made) {
        const int wanted = isFullTile ? OrderUtils::mostProducts : OrderUtils::randomProductCount();
        // The last order takes what is left. Five items at three per order give one order of three
        // and one of two, if clearOrderShowCount allows two.
        const auto end = lying.begin() + std::min<ptrdiff_t>(wanted, std::ssize(lying));
        insertCustomOrder({lying.begin(), end}, GlobalData::CLEAR_ORDER_ROLE_ID);
        lying.erase(lying.begin(), end);
        ++madeToday;
    }
}

void OrderGenerateManager::insertCustomOrder(std::vector<int> products, int roleId) {
    const std::shared_ptr<OrderData> order = OrderUtils::newOrder(OrderType::Order);
    order->roleId = roleId < 1 ? getRoleId() : roleId;
    order->products = std::move(products);
    battle->orderManager()->insertOrder(order);
}

bool OrderGenerateManager::tryMaxProductOrder(const Ref<Product>& product) {
    const cf_const& rules = cf_const::values();
    if (!battle->config().HasMaxProductOrder || product->lineMaxLevel() < rules.productMaxOrderLineMinLevel)
        return false;
    if (product->isGoldBlack() || DB::User().Level < rules.productMaxOrderStartLevel) return false;

    auto& madeToday = DB::Order().MaxProductOrderCountDay;
    if (GTimeCycle::ins().getEverydayState("productMaxOrderDayCount")) madeToday = 0;
    if (madeToday >= rules.productMaxOrderDayCount) return false;
    // The product is checked before anything is inserted or counted, so a refused item does not
    // use up the day's allowance.
    if (!battle->productSearchManager()->canOrderProduct(*product, false, false)) return false;

    insertCustomOrder({product->id()}, 0);
    ++madeToday;
    return true;
}

void OrderGenerateManager::tryInsertNewLineOrder(int line) {
    const cf_const& rules = cf_const::values();
    if (!battle->config().HasNewLineOrder || DB::User().Level < rules.newLinesOrderStartLevel) return;
    if (!DataCfg::cfbt_productLines().contains(line)) return Log::error("no this line: {}", line);
    const std::vector<int> products = OrderUtils::productsOfLine(line);
    // The line's first product stands for the whole line: if it may not be ordered, no order is
    // made, whichever product the draw would have given.
    if (products.empty() || !OrderUtils::isOrderable(products.front())) return;

    const float lowerPart = rules.newLinesOrderLevelLimitPercent * static_cast<float>(products.size());
    // With 0.3 and 8 products, 2.4 is rounded up to 3 and the draw is among the three lowest. The
    // clamp leaves at least one choice and at most the whole line. It needs a line that is not
    // empty, which the return above ensures.
    const int choices = std::clamp(static_cast<int>(std::ceil(lowerPart)), 1, static_cast<int>(products.size()));
    const int product = products[Random::shared().range(0, choices)];
    Log::info("tryInsertNewLineOrder: {}", product);
    insertCustomOrder({product}, 0);
}
