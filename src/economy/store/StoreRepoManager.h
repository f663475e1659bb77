#pragma once

#include "framework/singleton/GSingleton.h"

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
};
