#pragma once

// The item and customer ids that the rules know by name.
struct GlobalData {
    static constexpr int PRODUCT_DOOR = 900004;
    static constexpr int PRODUCT_MAGICBALL = 3500001;
    // The customer whose order empties a full bag.
    static constexpr int CLEAR_ORDER_ROLE_ID = 50;
    // The smallest coin, given where a table names a product that cannot be read.
    static constexpr int GOLD_1 = 11;
    // Stands in for an unknown product.
    static constexpr int GOLD_2 = 12;
    static constexpr int GOLD_BOX_1 = 10001;
    // The player's own avatar in the gold-black ranking.
    static constexpr int ROLE_88888 = 88888;
};
