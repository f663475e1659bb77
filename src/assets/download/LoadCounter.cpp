/*
 * Failures help to reach the end only when allowed: 2 successes and 1 failure then complete 3
 * loads.
 */
#include "assets/download/LoadCounter.h"

void LoadCounter::finishOne(bool succ) {
    ++(succ ? succCount : failCount);
    if (succCount + (canLoadError ? failCount : 0) >= allCount) endSucc = true;
}

float LoadCounter::getSuccProgress() const {
    return allCount == 0 ? 1.0f : static_cast<float>(succCount) / static_cast<float>(allCount);
}
