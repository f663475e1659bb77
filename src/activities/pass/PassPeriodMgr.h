#pragma once

#include <cstdint>
#include <vector>

#include "enums/ActivityState.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/OrderedMap.h"

struct cfbt_pass;
struct cfbt_passPeriod;
struct cfbt_reward;

// Decides which period of the gold pass runs, and when it ends. A period starts only once the last one's end has
// been handled, and runs under its own dates to the end.
class PassPeriodMgr : public GSingleton<PassPeriodMgr> {
public:
    static constexpr int noServerTimeLevel = 9;
    static constexpr int noServerTimeSeconds = 28 * 24 * 3600;

    void setup() override;
    void refresh() { RefreshData(); }
    // Only `During` and `NoStart`. Asking may start a period.
    ActivityState RefreshData();
    ActivityState GetActivityState() { return RefreshData(); }
    // The first period row, in table order, that the player may start today.
    const cfbt_passPeriod* _JudgeDuringActivity();

    // The level rows of the period, in table order; -1 is the saved period. Periods beyond the table's last take
    // its rows.
    std::vector<const cfbt_pass*> GetPassCfgs(int id = -1) const;
    OrderedMap<int, const cfbt_pass*> GetPassCfgsDic() const;
    // The saved period's row, or row 1.
    const cfbt_passPeriod* GetPassPeriadCfg() const;
    // The reward of buying the running period.
    const cfbt_reward* GetBuyRewards() const;
    // Two more than remain, as countdowns read.
    int GetActivityEndSeconds();

private:
    void startPeriod(const cfbt_passPeriod& period);
};
