/*
 * Decides whether a row is open by testing its dates, then its weekdays, then the player's
 * progress, and stops at the first test that fails. Progress is read through `RowHooks` on each
 * call, so no answer is kept here.
 */
#include "config/rows/ICommonUnlockConfig.h"

#include <algorithm>

#include "config/rows/RowHooks.h"

#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Log.h"

namespace {

enum class Condition { PlayerLevel = 1, RoomsFinished, RoomFinished, GoldBlackScore };

bool holds(Condition kind, int value) {
    switch (kind) {
        case Condition::PlayerLevel: return RowHooks::installed().playerLevel() >= value;
        case Condition::RoomsFinished: return RowHooks::installed().finishedRoomCount() >= value;
        case Condition::RoomFinished: return RowHooks::installed().roomFinished(value);
        case Condition::GoldBlackScore: return RowHooks::installed().goldBlackScore() >= value;
    }
    // Reached by a number outside the enum: "9,1" casts to no listed kind, so the row stays
    // closed.
    return false;
}

bool entryHolds(const std::string& entry) {
    const std::vector<std::string> parts = strings::split(entry, ',');
    // An entry without a comma counts as met, so a blank condition leaves the row open.
    if (parts.size() < 2) {
        Log::debug("JudgeUnlockCondition error condition: {}", entry);
        return true;
    }
    // An exception while reading the numbers or asking the hooks closes the row instead of
    // reaching the caller.
    try {
        return holds(static_cast<Condition>(strings::toInt(parts[0])), strings::toInt(parts[1]));
    } catch (const std::exception& problem) {
        Log::error(problem.what());
        return false;
    }
}

}  // namespace

bool ICommonUnlockConfig::JudgeUnlockCondition() const {
    if (const auto dates = getOpenTime(); dates && !GUtils::IsValidTime(*dates)) return false;
    if (const auto days = getOpenWeekTime(); !days.empty() && !GTimeUtils::IsTimeBetweenWeekRange(days, '|'))
        return false;
    return JudgeOnlyUnlockCondition();
}

bool ICommonUnlockConfig::JudgeOnlyUnlockCondition() const {
    return std::ranges::all_of(strings::split(getUnlockCondition(), '|'), entryHolds);
}
