/*
 * Makes special, ad and other extra orders, works out which products an order may ask for, and
 * settles what it pays. Special and OrderOthers orders go straight into the board's saved list,
 * while an ad order is handed back unsaved. Pricing comes after the role, quality and products are
 * set, because the gold is computed from them, and it writes its result into the order itself. The
 * limits are read from the save and the configuration tables; the one thing remembered here is
 * when the last ad order was given.
 */
#include "orders/OrderUtils.h"

#include <cmath>

#include "board/bag/MyItemManager.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductPropertyUtils.h"
#include "config/DataCfg.h"
#include "config/GlobalData.h"
#include "config/cf_const.h"
#include "config/queries/BtConfigManager.h"
#include "config/rows/OrderRows.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RankingRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "enums/GEnum.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/StringExtend.h"
#include "orders/CfgOrderUtils.h"
#include "platform/core/Lists.h"
#include "services/analytics/LogEvent.h"

namespace {

constexpr int scriptedDayType = 1;
constexpr int adOrderInterval = 300;
constexpr int priceStep = 10;

PerRun<int64_t> adOrderTimestamp;

// 57 becomes 50, while 10 and anything below stay as they are, so a small price is not cut to 0.
int roundPrice(int amount) {
    return amount > priceStep ? amount - amount % priceStep : amount;
}

// Gold, or what gold has become on a gold-black or tower board.
bool isPrice(const RewardData& reward) {
    return reward.type == RewardType::MyItem &&
           (GEnum::isGoldAllItemType(reward.itemType) || reward.itemType == MyItemType::GoldBlack ||
            reward.itemType == MyItemType::TowerCoin);
}

// The reward id is drawn once and stays in the order, so pricing it again uses the same row. Only
// the first reward listed counts. Without an id, a row or a listed reward, nothing comes back.
std::optional<RewardData> rowRewardOf(BattleType board, OrderData& order) {
    const cfbt_orderRolesProducts* customer = CfgOrderUtils::getOrderRoleProduct(board, order.roleId);
    if (customer && order._rewardId == 0 && !customer->eventRewardId.empty()) {
        const std::vector<int> rewardIds = GUtils::strSplit2Int(customer->eventRewardId, '|');
        order._rewardId = Random::shared().pick(rewardIds);
    }

    const cfbt_reward* row = order._rewardId != 0 ? DataCfg::cfbt_rewards().find(order._rewardId) : nullptr;
    const std::vector<RewardData> listed = row ? row->getRewardDatas(false, true, true) : std::vector<RewardData>();
    if (listed.empty()) return std::nullopt;

    RewardData reward = listed.front();
    // A reward of either kind is swapped for one GOLD_BOX_1, so the order still pays something.
    const bool isRetired =
        reward.itemType == MyItemType::OrderEventPre || reward.itemType == MyItemType::FoodTowerDrawCount;
    if (reward.type == RewardType::MyItem && isRetired) reward.setProduct(GlobalData::GOLD_BOX_1, 1);
    reward.tag = OrderUtils::rowRewardTag;
    return reward;
}

// Needs the quality and products in place. With goldAdd 15, goldRate 0.5 and products worth 201,
// the sum is 15 + ceil(100.5) = 116, which is rounded to 110. orderMaxPrice caps the sum before
// the rounding, so a cap of 995 pays 990.
int goldFor(BattleType board, OrderData& order) {
    int worth = 0;
    for (const int product : order.products) {
        worth += ProductPropertyUtils::ins().getGoldPrice(checked::require(DataCfg::GetProduct(product, true)));
    }

    const cfbt_orderQuality& quality = CfgOrderUtils::getOrderQuality(board, order._quality);
    int base = quality.goldAdd;
    float rate = quality.goldRate;
    if (order.type == OrderType::OrderSpecial) {
        base = quality.specailGoldAdd + OrderUtils::specialRowOf(board, order).tipGold;
        rate = quality.specailGoldRate;
    }
    const int gold = base + static_cast<int>(std::ceil(rate * static_cast<float>(worth)));
    return roundPrice(std::min(gold, cf_const::values().orderMaxPrice));
}

// The active board decides, and without one the pay is gold. Coins are rounded the same way as
// gold: 470 gold at 10 a coin makes 47, which pays 40.
RewardData inBoardCurrency(int gold) {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    const cf_towerLevel* level = board && board->isTower() ? board->config().towerLevel : nullptr;
    if (level && Random::shared().range(1, 101) < level->towerCoinRewardPercent) {
        // An order worth less than a coin still pays one: a card that shows a coin pays a coin.
        const int coins = roundPrice(checked::divide(gold, level->gold2TowerCoin));
        return RewardData().setMyItem(MyItemType::TowerCoin, gold > 0 ? std::max(coins, 1) : 0);
    }
    return RewardData().setMyItem(MyItemType::Gold, gold);
}

bool hasSaved(BattleType board, OrderType type) {
    return !DB::Order().getOrdersByType(board, type).empty();
}

}  // namespace

// The saved counter goes down after each use: at 40, this order gets 40 and the next one 39.
std::shared_ptr<OrderData> OrderUtils::newOrder(OrderType type) {
    auto order = std::make_shared<OrderData>();
    order->id = DB::Order().RandomOrderId--;
    order->type = type;
    return order;
}

int OrderUtils::randomQuality() {
    return Random::shared().range(1, qualityLevels + 1);
}

int OrderUtils::randomProductCount() {
    return Random::shared().range(1, mostProducts + 1);
}

bool OrderUtils::hasCustomer(const OrderData& data) {
    return data.type == OrderType::Order || data.type == OrderType::OrderSpecial;
}

bool OrderUtils::isEventDay(BattleType battleType) {
    return DB::Order().GetDayOrderType(battleType) == DayOrderType::Event;
}

bool OrderUtils::isOrderable(int productId) {
    const cfbt_product* product = DataCfg::GetProduct(productId);
    return product && product->canIsOrderProduct();
}

const cfbt_orderSpecial& OrderUtils::specialRowOf(BattleType battleType, OrderData& data) {
    return checked::require(CfgOrderUtils::getOrderSpecialByData(battleType, data), "the special customer's row");
}

// Without a scripted row the result is the smallest int, so any real day lies past the script.
int OrderUtils::MaxSortDay(BattleType battleType) {
    int lastDay = std::numeric_limits<int>::min();
    for (const cfbt_order* row : BtConfigManager::GetCfbt_orders(battleType)) {
        if (row->type == scriptedDayType) lastDay = std::max(lastDay, row->day);
    }
    return lastDay;
}

std::vector<int> OrderUtils::productsOfLine(int line) {
    return GUtils::strSplit2Int(DataCfg::cfbt_productLines().at(line).products, '|');
}

// Each window reads line,from,to, with levels counted from 1 and both ends included. For 7,2,4 and
// a line of 701 to 705, the result is 702, 703 and 704; with 703 in productFilter, it is 702 and
// 704. A null roleLines leaves all lines open. A line that is unknown or already has its products
// is logged and skipped, and one with nothing left gets no entry.
OrderUtils::LineProducts OrderUtils::getQualityAllowProducts(const std::vector<int>* roleLines,
                                                             std::string_view lineLimitSpecial,
                                                             std::string_view lineLimit,
                                                             const std::vector<int>& productFilter, bool isSpecial) {
    const std::string_view windows = isSpecial ? lineLimitSpecial : lineLimit;
    LineProducts allowed;
    if (windows.empty()) return allowed;
    for (const std::vector<int>& window : StringExtend::ToInt(windows, 3, '|', ',')) {
        const int line = window.at(0), from = window.at(1), to = window.at(2);
        if (roleLines && !lists::contains(*roleLines, line)) continue;
        if (!DataCfg::cfbt_productLines().contains(line)) {
            Log::error("no this line: {}", line);
            continue;
        }

        std::vector<int> inside;
        for (int level = 1; const int product : productsOfLine(line)) {
            if (from <= level && level <= to && !lists::contains(productFilter, product)) inside.push_back(product);
            // Filtered products count too, so a level is the product's place in the line and not
            // in the result.
            ++level;
        }
        if (allowed.contains(line)) {
            Log::error("{}, repeat line: {}", windows, line);
        } else if (!inside.empty()) {
            allowed.set(line, std::move(inside));
        }
    }
    return allowed;
}

// Naming just this line shuts out the row's windows for other lines. When no window fits, the list
// is empty.
std::vector<int> OrderUtils::getCreatorAllowProducts(BattleType battleType, int line, int quality,
                                                     const std::vector<int>& productFilter, bool isSpecial) {
    const cfbt_orderQualityCreator& row = CfgOrderUtils::getOrderQualityCreator(battleType, line, quality);
    const std::vector<int> onlyLine{line};
    return getQualityAllowProducts(&onlyLine, row.lineLimitSpecial, row.lineLimit, productFilter, isSpecial)
        .valueOr(line);
}

// The tag tells the row's reward from those the order had before, so pricing again does not pile
// up a second one.
void OrderUtils::dropRowReward(OrderData& data) {
    if (data.rewardDatas)
        std::erase_if(*data.rewardDatas, [](const RewardData& reward) { return reward.tag == rowRewardTag; });
}

void OrderUtils::setOrderReward(BattleType battleType, OrderData& data) {
    dropRowReward(data);
    std::vector<RewardData>& rewards = data.rewardDatas ? *data.rewardDatas : data.rewardDatas.emplace();
    // Asked before the row's reward is added, so gold from the row does not pass for the price. A
    // price that is already there is kept, and no second one is added.
    const bool isPriced = std::ranges::any_of(rewards, isPrice);
    if (const std::optional<RewardData> extra = rowRewardOf(battleType, data)) rewards.push_back(*extra);

    // On an ordinary day a plain customer gives a present or gold, not both.
    const bool paysInKind = !isEventDay(battleType) && data.type == OrderType::Order && !rewards.empty();
    if (!isPriced && !paysInKind) rewards.push_back(inBoardCurrency(goldFor(battleType, data)));
}

std::shared_ptr<OrderData> OrderUtils::getAdOrder() {
    const cf_const& rules = cf_const::values();
    const int64_t now = GTimeUtils::GetLocalTimeStamp();
    if (DB::User().Level < rules.adOrderStartLevel || now - *adOrderTimestamp < adOrderInterval) return nullptr;
    // A lost roll leaves the timestamp alone, so the next call may try at once. The wait starts
    // only when an order is given.
    if (Random::shared().range(0, 101) >= rules.orderAdPercent) return nullptr;

    *adOrderTimestamp = now;
    const std::shared_ptr<OrderData> order = newOrder(OrderType::OrderAd);
    order->roleId = nobodyRoleId;
    order->_quality = randomQuality();
    return order;
}

// Adds nothing while the board has a special order saved. A purchase gets past the free limit, but
// not past that rule or the level.
void OrderUtils::setSpecialOrders(BattleType battleType, bool isBuySpecialOrder, int gemsPaid) {
    if (DB::User().Level < cf_const::values().orderSpecialShowLevel || hasSaved(battleType, OrderType::OrderSpecial))
        return;
    if (!isBuySpecialOrder && isFreeSpecialOrdersOver(battleType)) return;
    if (BtConfigManager::GetCfbt_orderSpecials(battleType).empty())
        return Log::error("no special customer on the board {}", battleType);

    // Bought orders are counted too, and so use up the free ones. An empty table has returned
    // above without spending one.
    DB::Order().OrderSpecialDayCount.Increase(battleType, 1);
    const std::shared_ptr<OrderData> order = newOrder(OrderType::OrderSpecial);
    order->_quality = randomQuality();
    order->roleId = getSpecialRandomRoleId(battleType);
    const cfbt_orderSpecial& customer = specialRowOf(battleType, *order);
    order->spc_seconds = MyItemManager::getSpecialOrderTime(customer);
    if (isBuySpecialOrder) {
        order->log_type = gemsPaid != 0 ? "Gems" : "Ads";
        order->log_cost = gemsPaid;
    }
    DB::Order().addOrders(battleType, {order}, isBuySpecialOrder);
    LogEvent::ins().OrderSpecial_Show(DB::Order().GetOrderSpecialDayCount(battleType), order->log_type, order->log_cost,
                                      customer.isThief == 1);
}

// Adds its order only when the free special orders are used up and no special one is saved, and
// keeps to one saved order of this type.
void OrderUtils::setOthersOrders(BattleType battleType) {
    if (hasSaved(battleType, OrderType::OrderSpecial) || hasSaved(battleType, OrderType::OrderOthers)) return;
    if (isFreeSpecialOrdersOver(battleType))
        DB::Order().addOrders(battleType, {newOrder(OrderType::OrderOthers)}, false);
}

bool OrderUtils::isFreeSpecialOrdersOver(BattleType battleType) {
    return DB::Order().GetOrderSpecialDayCount(battleType) >= cf_const::values().orderSpecialDayCount;
}

int OrderUtils::getSpecialRandomRoleId(BattleType battleType) {
    return GUtils::RandomDictKey(BtConfigManager::GetCfbt_orderSpecials(battleType));
}

// Every product must pass: one that lists creators fails, and the others need a line that this
// board can create. An order with no products counts as one that can be finished.
bool OrderUtils::isCanFinish(BattleType battleType, const OrderData& order) {
    return std::ranges::all_of(order.products, [battleType](int productId) {
        const cfbt_product& product = checked::require(DataCfg::GetProduct(productId, true));
        if (!product.willCreatorIDs.empty() || !product.creatorIDs.empty()) return false;
        if (DB::Products().canCreateLine(battleType, product.productLineID)) return true;
        Log::info("isCanFinish no this productLineID: {}", product.productLineID);
        return false;
    });
}
