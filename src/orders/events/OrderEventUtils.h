#pragma once

#include <optional>
#include <vector>

#include "platform/core/OrderedMap.h"

struct cfbt_orderEvent;
struct cfbt_reward;
struct cfbt_orderRolesProducts;
struct cfbt_orderSpecial;
enum class OrderEventType : int;

// Chooses order events, and finds the rows of the one that is planned or running.
class OrderEventUtils {
public:
    struct Choice {
        int eventId;
        // Order days until it starts.
        int dayCd;
    };

    // The next scripted event, or else a random one; nothing when the table has neither. It saves which kind it was.
    static std::optional<Choice> getEventId();
    static std::vector<const cfbt_orderEvent*> getEventCfgs(OrderEventType type);
    // An unknown id is logged and gives the table's first row.
    static const cfbt_orderEvent& getEventCfg(int eventId);
    // The reward of an event rated with that many stars; null for none, and for a count that its list lacks.
    static const cfbt_reward* starReward(int stars, const cfbt_orderEvent& event);
    // "Group" or "Normal", for analytics.
    static const char* dayTypeName(const cfbt_orderEvent& cfg);
    // Fills the library of hint products with all that the planned customers might ask for.
    static void setEventAllProducts();

    // One of the planned customers.
    static int getRandomRoleId();
    // A customer's rows. A missing one is logged, and the table's first stands in if there is one.
    static const cfbt_orderRolesProducts* getOneOrderRoleProduct(int roleId);
    static const cfbt_orderSpecial* getOneOrderSpecial(int roleId);
    static std::vector<const cfbt_orderRolesProducts*> getOrderRoleProducts();
    static std::vector<const cfbt_orderSpecial*> getOrderSpecialsList();
    static OrderedMap<int, const cfbt_orderSpecial*> getOrderSpecialsDic();
};
