#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"

class Node;
struct cfbt_stores;

namespace StoreUtils {

// The row that is sold under a product id; null when there is none.
const cfbt_stores* GetStoreCfg(std::string_view productId);
// The row's own text, or else "$4.99".
std::string priceText(const cfbt_stores& row);
// Shows the items that come with the gold pass, one in each slot but the last, and hides the slots left over.
void setPassReward(const std::vector<Ref<Node>>& rewardsPa);

}  // namespace StoreUtils
