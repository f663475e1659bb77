#pragma once

#include <optional>
#include <string>

#include "platform/core/Fields.h"

// A row that is open only on certain dates and weekdays, and once the player has come far enough.
struct ICommonUnlockConfig {
    // "kind,value|...", all of which must hold. Kinds: 1 player level, 2 rooms finished, 3 that room finished,
    // 4 gold-black score.
    std::string FIELD(unlockCondition);

    virtual ~ICommonUnlockConfig() = default;

    const std::string& getUnlockCondition() const { return unlockCondition; }
    // "2026.3.1-2026.3.31", both days included. Nothing for a row without dates; an empty text is never open.
    virtual std::optional<std::string> getOpenTime() const { return std::nullopt; }
    // "5|1" is Friday to Monday. Empty for every day.
    virtual std::string getOpenWeekTime() const { return {}; }

    // Whether the row is open now.
    bool JudgeUnlockCondition() const;
    // The same, whatever the date.
    bool JudgeOnlyUnlockCondition() const;
};
