#pragma once

#include <map>
#include <memory>
#include <optional>

#include "board/live/BattleManagerBase.h"
#include "platform/core/OrderedMap.h"

class OrderBase;
class Product;
struct OrderData;
struct cf_storyDialog;

// Keeps a board's order strip: a card for each saved order that is on show, and the turn of the order days.
class OrderManager : public BattleManagerBase {
public:
    using BattleManagerBase::BattleManagerBase;
    using Record = std::shared_ptr<OrderData>;
    using Cards = OrderedMap<int, Ref<OrderBase>>;

    // Rebuilds the strip from the saved list, beginning a new day when the old one is served. The order
    // `forceShowId`, unless that is 0, gets a card even on a full strip.
    void orderInit(bool isRefresh, int forceShowId, bool isBuySpecialOrder);
    void orderRefresh();
    // Adds an order ahead of the waiting ones, and shows it at once.
    void insertOrder(const Record& data);

    void addOrder(const Ref<OrderBase>& card);
    void removeOrder(const OrderData& data);
    // Takes an order that was served or sent away off the strip and the list. Its card closes by itself.
    void orderSubmit(const OrderData& data);
    void removeAllOrder(bool refresh);
    // Ad orders do not stay on a strip that has no customer.
    void removeOrderAds();

    void refreshOrderState();
    // The closer an order is to being served, the nearer the front it stands.
    void sortOrderItems();
    // Tells the board which items the orders still need.
    void setTagProducts();
    void SetAnimDisabled();
    // Closes every leave panel.
    void closeOpeContent();
    void checkLeaveGuide();

    bool hasCanSubmitOrder() const;
    bool hasCantFinish() const;
    int getOrderCount(bool containSpecial) const;
    // The card of the customer who says that line.
    Ref<OrderBase> checkDialogOrder(const cf_storyDialog& cfg) const;
    // By role, the customers that no chapter has used yet.
    Cards getOrderRoles() const;
    // When an order wants something higher in the item's line, the item just below that.
    std::optional<int> isOrderNeedLine(const Product& product) const;

    // By order id, oldest first.
    Cards orders;

private:
    enum class Rebuild { Done, Postponed, Retry };

    void rebuild(bool isRefresh, std::optional<int> forcedId, bool isBuySpecialOrder);
    Rebuild tryRebuild(std::optional<int> forcedId, bool isBuySpecialOrder);
    void finishRebuild(bool isRefresh);
    void resetDailyCounts();
    // False when a dialog has opened, whose closing rebuilds the strip.
    bool beginDay();
    void planDay();
    void topUp(int plainCount, int pendingCount);
    // False when an order could not be made and was dropped.
    bool dealCards(int showMax, std::optional<int> forcedId);
    bool dealCard(const Record& data);
    void setQuality(OrderData& data);
    bool setOrderRoleAndProducts(OrderData& data, Record& adData);
    void checkDoorGuide();
    void checkClearOrder();

    // Of the order that was removed last, until the next order's quality has been drawn from it.
    int beforeFinishQuality = 1;
    // How many cards of each quality the strip has.
    std::map<int, int> qualityCount;
    // A day has been planned, and none of its customers has got a card yet.
    bool isDayBarren = false;
};
