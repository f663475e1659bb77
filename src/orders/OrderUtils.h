#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/OrderedMap.h"

struct OrderData;
struct cfbt_orderSpecial;
enum class BattleType : int;
enum class OrderType : int;

// The rules of orders that need no strip: prices, quality windows, and special, extra and ad orders.
class OrderUtils {
public:
    using LineProducts = OrderedMap<int, std::vector<int>>;

    static constexpr int qualityLevels = 3;
    static constexpr int mostProducts = 3;
    // Stands in on the cards that have no customer.
    static constexpr int nobodyRoleId = 1;
    // Marks the reward that came from the order's reward row.
    static constexpr const char* rowRewardTag = "so";

    // A blank order with the next id.
    static std::shared_ptr<OrderData> newOrder(OrderType type);
    static int randomQuality();
    static int randomProductCount();
    // Plain and special orders have one; ad orders and the extra-orders card do not.
    static bool hasCustomer(const OrderData& data);
    static bool isEventDay(BattleType battleType);
    static bool isOrderable(int productId);
    // Throws when the table has no row to stand in.
    static const cfbt_orderSpecial& specialRowOf(BattleType battleType, OrderData& data);

    // The last scripted day; the lowest int for a board without any.
    static int MaxSortDay(BattleType battleType);
    // By line, the products inside the windows "line,from,to|...". Null for `roleLines` takes every line.
    static LineProducts getQualityAllowProducts(const std::vector<int>* roleLines, std::string_view lineLimitSpecial,
                                                std::string_view lineLimit, const std::vector<int>& productFilter,
                                                bool isSpecial);
    // The window of a line that the quality's own row says nothing of.
    static std::vector<int> getCreatorAllowProducts(BattleType battleType, int line, int quality,
                                                    const std::vector<int>& productFilter, bool isSpecial);
    // Lowest first. An unknown line throws.
    static std::vector<int> productsOfLine(int line);

    // Prices the order. Doing so again only replaces the reward that came from its row.
    static void setOrderReward(BattleType battleType, OrderData& data);
    static void dropRowReward(OrderData& data);
    // Now and then an ad order to stand beside a new plain one; else null.
    static std::shared_ptr<OrderData> getAdOrder();

    // Adds a special order if one is due. A bought one that cost no gems was paid for with an ad.
    static void setSpecialOrders(BattleType battleType, bool isBuySpecialOrder, int gemsPaid = 0);
    // Adds the extra-orders card if it is due.
    static void setOthersOrders(BattleType battleType);
    static bool isFreeSpecialOrdersOver(BattleType battleType);
    static int getSpecialRandomRoleId(BattleType battleType);

    // Whether the board's generators can make everything that the order asks for.
    static bool isCanFinish(BattleType battleType, const OrderData& order);
};
