#pragma once

#include <cstdint>

#include "config/enums/ActivityState.h"
#include "framework/singleton/GSingleton.h"

struct cfbt_passPeriod;
struct cfbt_reward;

// Keeps the periods of the gold pass.
class PassPeriodMgr : public GSingleton<PassPeriodMgr> {
public:
    void setup() override {}

    // PENDING(activities): the seconds to the end of the period
    int64_t GetActivityEndSeconds() const { return 0; }
    // PENDING(activities): follow the periods' schedule
    ActivityState GetActivityState() { return ActivityState::NoStart; }
    // PENDING(activities): the running period's row, and the rewards that come with buying it
    const cfbt_passPeriod* GetPassPeriadCfg() const { return nullptr; }
    const cfbt_reward* GetBuyRewards() const { return nullptr; }
    // PENDING(activities): start the period that is due
    void refresh() {}
};
