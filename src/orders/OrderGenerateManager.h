#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/live/BattleManagerBase.h"
#include "orders/OrderUtils.h"

class Product;
struct cfbt_orderRolesProducts;
enum class OrderProductType : int;

// Makes a board's orders: those of a new day, their customers and products, and the extra ones that help a player on.
class OrderGenerateManager : public BattleManagerBase {
public:
    using BattleManagerBase::BattleManagerBase;
    using Records = std::vector<std::shared_ptr<OrderData>>;

    struct WeightedLine {
        int line;
        int weight;
    };

    // Orders that are given their quality, customer and products when they first show.
    static Records blankOrders(int count);
    // The first orders of the board's day. It sets the day's type, and how many more are to come.
    Records getDayOrders();
    // The scripted orders of the board's day.
    Records getDaySortOrders() const;

    // Chooses what the order still lacks. Throws when the tables leave nothing to choose.
    void setOrderRoleAndProducts(OrderData& data);
    int getRoleId() const;
    static std::vector<WeightedLine> getRoleLines(const cfbt_orderRolesProducts& cfgRole);
    // Draws a line for each product. Lines repeat only when too few can be made.
    std::vector<int> getUseLines(std::vector<WeightedLine> lines, const OrderUtils::LineProducts& qualityLines,
                                 int needProductCount) const;
    int hasOrderProductType(OrderProductType tp) const;

    // Orders for what lies on a board that is stuck.
    void insertClearOrder(bool isFullTile);
    // An order for exactly these products. A role below 1 is any customer.
    void insertCustomOrder(std::vector<int> products, int roleId);
    // An order for a freshly made item at the top of its line.
    bool tryMaxProductOrder(const Ref<Product>& product);
    // An easy order from a line that has just opened.
    void tryInsertNewLineOrder(int line);
    void InsertClearOrderOnEditor(bool /*isFullTile*/) {}

private:
    std::vector<int> findCandidates(const OrderData& data, int needCount) const;
    bool mayAskFor(int productId) const;
    void pickFromBoard(OrderData& data, std::vector<int>& candidates) const;

    int64_t clearOrderTimestamp = 0;
};
