#pragma once

#include "platform/scene/Component.h"

struct cfbt_reward;
struct cfbt_stores;

// The slots in which the player picks the products of a self-choose pack.
class ProductChooseBox : public Component {
public:
    // PENDING(offers): show a slot for each pick, and make the entry's button pick first and buy then
    void init(const cfbt_stores& /*cfg*/, const cfbt_reward& /*rewardCfg*/, bool /*showItem*/, Callback<> /*buyCall*/) {
    }
    void selfRefresh() {}
    void clearIds() {}
};
