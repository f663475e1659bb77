#pragma once

#include "data/records/OrderData.h"
#include "data/store/Saved.h"
#include "enums/BattleType.h"
#include "enums/DayOrderType.h"

namespace DataCenter {

class IOrder : public AbsDataModel {
public:
    SavedMap<BattleType, OrderDataList> Orders{this, "orders", None, Remote};
    SavedMap<BattleType, DayOrderType> DayType{this, "dayType", Save, Remote};
    // How often the extra-orders card was closed today.
    SavedMap<BattleType, int> OrderOthersShowNum{this, "orderOthersShowNum", Save, Remote};
    SavedMap<BattleType, int> Day{this, "day", Save, Remote};
    SavedMap<BattleType, int> OrderSpecialDayCount{this, "orderSpecialDayCount", Save, Remote};
    // The id of the next order: 0, -1, -2 and so on.
    Saved<int> RandomOrderId{this, "randomOrderId", Save, Remote};
    Saved<int> ClearOrderCountDay{this, "clearOrderCountDay", Save, Remote};
    // Orders ever finished on side boards.
    Saved<int> TimeOrderFinishCount{this, "timeOrderFinishCount", Permanent, Local};
    Saved<int> MaxProductOrderCountDay{this, "maxProductOrderCountDay", Permanent, Local};
    // How often an angry customer was kept today, by an ad and by gems.
    Saved<int> OrderSpecialResetFreeCount{this, "orderSpecialResetFreeCount", Save, Remote};
    Saved<int> OrderSpecialResetPayCount{this, "orderSpecialResetPayCount", Save, Remote};
    // The day's orders that are still to come.
    SavedMap<BattleType, int> DayOrderCount{this, "dayOrderCount", Save, Remote};
    Saved<OrderDirectBuyInfo> DirectBuyInfo{this, "directBuyInfo", Permanent, Local};
};

// The customer orders of every board, and the counters of its order days.
class Order final : public IOrder {
public:
    // The stored list itself. Sorting puts the highest sort id first, and rewrites the sort ids.
    OrderDataList& getOrdersAll(BattleType battleType, bool needSort = false);
    // A new list. Only `OrderType::None`, which means all of them, is ever sorted.
    OrderDataList getOrdersByType(BattleType battleType, OrderType orderType, bool needSort = false);
    void addOrders(BattleType battleType, OrderDataList newdatas, bool isSave = true);
    // Removes the order without saving.
    void finishOrder(BattleType battleType, int orderId);
    void clearOrderByType(BattleType battleType, OrderType orderType);
    void saveOrders(BattleType battleType, bool isSend = true);
    void clearBattleDatas(BattleType battleType);

    DayOrderType GetDayOrderType(BattleType battleType) { return DayType.Edit().getOrAdd(battleType); }
    int GetOrderOthersShowNum(BattleType battleType) { return OrderOthersShowNum.Edit().getOrAdd(battleType); }
    int GetDay(BattleType battleType) { return Day.Edit().getOrAdd(battleType); }
    int GetDayOrderCount(BattleType battleType) { return DayOrderCount.Edit().getOrAdd(battleType); }
    int GetOrderSpecialDayCount(BattleType battleType) { return OrderSpecialDayCount.Edit().getOrAdd(battleType); }

    void ReadLocalData() override;
    void WriteLocalData() override;
    void DelLocalData() override;

private:
    void takeOverOldSpecials(BattleType battleType);
};

}  // namespace DataCenter
