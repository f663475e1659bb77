/*
 * Lends `GUtils::drawByWeight` the `MMath` generator instead of the shared one.
 */
#include "framework/utils/ListExtend.h"

#include "framework/utils/GUtils.h"

int ListExtend::_weight(const std::vector<int>& weights) {
    return GUtils::drawByWeight(weights, MMath::mRandom());
}
