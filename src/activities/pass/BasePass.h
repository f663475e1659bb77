#pragma once

#include <optional>
#include "platform/core/Callback.h"

#include "platform/core/Enum.h"
#include "platform/core/PerRun.h"

enum class BattleType : int;
enum class MyItemType : int;

// What a pass gains its experience from.
NAMED_ENUM(PassExpType, Merge = 1, Order = 2, DailyTask = 3, Item = 4);

// A pass whose levels are reached with experience.
class BasePass {
public:
    // The pass of the time boards.
    static BasePass& TimeBattle() {
        static PerRun<BasePass> pass;
        return *pass;
    }
    static BasePass& WishingPass() {
        static PerRun<BasePass> pass;
        return *pass;
    }

    // PENDING(activities): add the experience to each running pass that counts this source
    static void AddExp(PassExpType /*expType*/, BattleType /*battleType*/, int /*count*/, MyItemType /*itemType*/) {}
    // PENDING(activities): follow the pass's schedule
    void refresh(bool /*isLevelUp*/) {}
    // PENDING(activities): the id of the period's row while the pass runs
    std::optional<int> runningPeriodId() const { return std::nullopt; }
    // PENDING(activities): mark the period as bought
    void onBuyFinish() {}
    // PENDING(activities): the `rewardId` of the period's row
    int buyRewardId() const { return 0; }
    // PENDING(activities): open the pass's screen while it runs
    void ShowPassPop(const Callback<>& /*endCall*/ = {}) {}
};
