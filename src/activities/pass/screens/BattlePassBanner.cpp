#include "activities/pass/screens/BattlePassBanner.h"

COMPONENT(BattlePassBanner);

// PENDING(activities): show the pass's rewards and countdown, and the button that opens it
void BattlePassBanner::show(BasePass&) {}
