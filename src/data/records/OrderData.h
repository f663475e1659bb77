#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/RewardData.h"
#include "enums/OrderType.h"

// How an order's first product was picked. `MapHasOne`: it already lay on the board. `MapHasOneOtherCd`: the order
// also asks for something that a cooling generator will make.
NAMED_ENUM(OrderProductType, Normal = 0, MapHasOne = 1, MapHasOneOtherCd = 2);

// One customer order, on the strip or waiting for its place.
struct OrderData {
    int FIELD(id);
    // 0 until a customer is chosen.
    int FIELD(roleId);
    // Empty until they are chosen. An id may appear more than once.
    std::vector<int> FIELD(products);
    // How many products are wanted, when that is fixed in advance.
    int FIELD(productCount);
    // 1 to 3, or 0 until it is chosen.
    int FIELD(_quality, 1);
    // A reward row granted on top of the price.
    int FIELD(_rewardId);
    // Nothing until the order is priced.
    std::optional<std::vector<RewardData>> FIELD(rewardDatas);
    OrderType FIELD(type, OrderType::Order);
    OrderProductType FIELD(proType, OrderProductType::Normal);
    // The mood time that a special order has left.
    int64_t FIELD(spc_seconds);
    // Whether the order is handed in product by product, and how many of each have been.
    bool FIELD(isByStep);
    OrderedMap<int, int> FIELD(submitProducts);
    bool FIELD(spc_isNew, true);
    bool FIELD(hasTriggerDialog);
    // When the card was first shown, or -1.
    int64_t FIELD(_st, -1);
    // How a special order was obtained and what that cost, for analytics.
    std::string FIELD(log_type, "Free");
    int FIELD(log_cost);
    // Higher comes first on the strip.
    int FIELD(_sort_id);
};

using OrderDataList = std::vector<std::shared_ptr<OrderData>>;

// The offer to buy the last product that an order lacks.
struct OrderDirectBuyInfo {
    int FIELD(ProductId);
    // A local stamp. Older saves hold it in 32 bits.
    int64_t FIELD(EndTime);
    int FIELD(OrderID);
    // Whether the offer is live.
    bool FIELD(HitFlag);
};

// A customer planned for an order event.
struct OrderPreRoleData {
    int FIELD(quality);
    int FIELD(roleId);
};
