/*
 * Splits two text cells of the direct-buy offer at '|' on every call, keeping no parsed copy.
 */
#include "config/rows/OrderRows.h"

#include "framework/utils/GUtils.h"

std::vector<float> cfbt_orderDirectBuy::GetProductLineRate() const {
    return GUtils::SplitStringToFloatList(productRate, '|');
}

std::vector<int> cfbt_orderDirectBuy::GetIgnoreProductLineList() const {
    return GUtils::SplitStringToIntList(ignoreProductLine, '|');
}
