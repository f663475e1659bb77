/*
 * Keeps each board's orders as one live list, which getOrdersAll gives out and the other methods
 * change in place, and stores it through OwnLayout. clearOrderByType saves when it removed
 * something and addOrders unless told not to, while finishOrder leaves saving to its caller.
 * Loading also folds in special orders kept under an older key.
 */
#include "data/modules/board/Order.h"

#include "data/DBUtils.h"
#include "data/store/OwnLayout.h"

namespace DataCenter {
namespace {

constexpr int frontSortId = 98;
constexpr int lowestSortId = 1;

void sortForStrip(OrderDataList& orders) {
    for (const auto& order : orders) {
        const bool leads = order->type == OrderType::OrderSpecial || order->type == OrderType::OrderOthers;
        // Sort ids 0 and 5 beside a special order become 1, 5 and 98, so the strip runs 98, 5, 1.
        // An ordinary order above 98 would still come first.
        order->_sort_id = leads ? frontSortId : std::max(order->_sort_id, lowestSortId);
    }
    // The sort is stable, so orders with equal sort ids keep their sequence in the list.
    std::ranges::stable_sort(orders, std::greater(), &OrderData::_sort_id);
}

}  // namespace

OrderDataList& Order::getOrdersAll(BattleType battleType, bool needSort) {
    const auto saveNewList = [this](BattleType board) { saveOrders(board); };
    OrderDataList& orders = DBUtils::GetValueByBattleType(Orders.Edit(), battleType, saveNewList);
    if (needSort) sortForStrip(orders);
    return orders;
}

OrderDataList Order::getOrdersByType(BattleType battleType, OrderType orderType, bool needSort) {
    if (orderType == OrderType::None) return getOrdersAll(battleType, needSort);
    OrderDataList orders = getOrdersAll(battleType);
    std::erase_if(orders, [&](const auto& order) { return order->type != orderType; });
    return orders;
}

void Order::addOrders(BattleType battleType, OrderDataList newdatas, bool isSave) {
    OrderDataList& orders = getOrdersAll(battleType);
    orders.insert(orders.end(), newdatas.begin(), newdatas.end());
    if (isSave) saveOrders(battleType);
}

void Order::finishOrder(BattleType battleType, int orderId) {
    OrderDataList& orders = getOrdersAll(battleType);
    // The search runs from the back, so among equal ids the last one goes. `base()` points one
    // past the match, hence the `std::prev`.
    const auto last = std::ranges::find(orders.rbegin(), orders.rend(), orderId, &OrderData::id);
    if (last != orders.rend()) orders.erase(std::prev(last.base()));
}

void Order::clearOrderByType(BattleType battleType, OrderType orderType) {
    const auto isOfType = [&](const auto& order) { return order->type == orderType; };
    if (std::erase_if(getOrdersAll(battleType), isOfType) > 0) saveOrders(battleType);
}

void Order::saveOrders(BattleType battleType, bool isSend) {
    OwnLayout::save(*Asse, Orders, battleType, isSend);
}

void Order::clearBattleDatas(BattleType battleType) {
    Orders.Edit().set(battleType, {});
    saveOrders(battleType);
    DayType.Set(battleType, DayOrderType::Sort);
    for (auto* counter : {&OrderOthersShowNum, &Day, &DayOrderCount, &OrderSpecialDayCount})
        counter->Set(battleType, 0);
}

void Order::ReadLocalData() {
    OwnLayout::read(*Asse, Orders, "Order.orders: ");
    // This has to follow the read above, since the old orders are appended to the loaded lists.
    for (const BattleType board : enumValues<BattleType>()) takeOverOldSpecials(board);
}

// Older versions kept special orders apart.
void Order::takeOverOldSpecials(BattleType battleType) {
    const std::string key = fmt::format("orderSpecials.{}", battleType);
    if (Asse->Read<std::string>(key).empty()) return;
    if (auto specials = Asse->ReadJson<OrderDataList>(key, "Order.orderSpecials: ")) {
        Log::error(Asse->deviceKey(key));
        addOrders(battleType, std::move(*specials));
    }
    // The key is emptied even if it gave no list; a value left here would add the same orders
    // again at the next load.
    Asse->Write(key, std::string());
}

void Order::WriteLocalData() {
    OwnLayout::write(*Asse, Orders);
}

void Order::DelLocalData() {
    Asse->DeleteEntries("orders");
    Asse->DeleteEntries("orderSpecials");
}

}  // namespace DataCenter
