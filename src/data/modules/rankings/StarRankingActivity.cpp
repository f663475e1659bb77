/*
 * Moves the league by `delta`, stopping at 0 and at the configured top league.
 */
#include "data/modules/rankings/StarRankingActivity.h"

#include "config/cf_const.h"

namespace DataCenter {

void StarRankingActivity::ModifyLevel(int delta) {
    Level = std::max(0, std::min(Level + delta, cf_const::values().activityRankingStarGrading));
}

}  // namespace DataCenter
