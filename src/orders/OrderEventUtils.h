#pragma once

struct cfbt_orderRolesProducts;
struct cfbt_orderSpecial;

// The rules of order event days.
class OrderEventUtils {
public:
    // A customer's rows for the next event.
    static const cfbt_orderRolesProducts* getOneOrderRoleProduct(int roleId);
    static const cfbt_orderSpecial* getOneOrderSpecial(int roleId);
};
