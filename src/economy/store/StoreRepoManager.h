#pragma once

#include "framework/singleton/GSingleton.h"
#include "platform/core/Callback.h"
#include "platform/core/Geometry.h"

struct cfbt_product;

// Keeps the list of sold generators that the active board can buy back.
class StoreRepoManager : public GSingleton<StoreRepoManager> {
public:
    void setup() override {}

    bool IsUnlocked() const;
    // Chests and plain items are not recorded.
    void AddRecordData(const cfbt_product& cfg);
    // Removes the newest entry of that generator.
    void RemoveRecordData(int productId);

    // The gems that buying a generator back costs.
    static int price(const cfbt_product& cfg);
    // Buys the generator back: takes its price, pays it to the desk of its board, raises its flight from `from` and
    // takes its newest sale off the list. `bought` runs then; nothing happens while the gems fall short.
    void BuyBack(int productId, Vec2 from, Callback<> bought);
};
