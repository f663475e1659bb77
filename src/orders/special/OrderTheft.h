#pragma once

#include <vector>

#include "config/RewardData.h"
#include "platform/core/Ref.h"

class GBattle;
class Product;

// What a thief has set eyes on, and takes when let go.
class OrderTheft {
public:
    // Empty when the player has nothing worth taking.
    static OrderTheft getThiefData(const GBattle& battle);
    void commit() const;

    std::vector<RewardData> stoleDatas;

private:
    enum class StoleType { Gold, Gems, Product };

    std::vector<StoleType> stealableKinds() const;
    RewardData choose(StoleType kind) const;

    std::vector<Ref<Product>> canOrderProducts;
};
