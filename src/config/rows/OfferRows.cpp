/*
 * Turns a weekly card's reward text into a table of periods and days, built on the first request
 * and reused by later lookups.
 */
#include "config/rows/OfferRows.h"

#include "framework/utils/GUtils.h"

namespace {

const auto& nearestEntry(const auto& list, int index) {
    // Must come before the clamp, whose upper bound would be -1 for an empty list.
    if (list.empty()) checked::fail("a weekly card lacks its day rewards");
    return list[std::clamp(index, 0, static_cast<int>(list.size()) - 1)];
}

}  // namespace

const std::vector<std::vector<int>>& cfg_weeklyCard::InitWeeklyCardDayRewardDict() const {
    if (!weeklyDayRewardDict) {
        weeklyDayRewardDict.emplace();
        for (const std::string& period : GUtils::SplitStringToStringList(dayRewardList, ':')) {
            weeklyDayRewardDict->push_back(GUtils::SplitStringToIntList(period, '|'));
        }
    }
    return *weeklyDayRewardDict;
}

int cfg_weeklyCard::GetMaxPeriodNum() const {
    return static_cast<int>(InitWeeklyCardDayRewardDict().size());
}

int cfg_weeklyCard::GetDayRewardID(int day, int currentPeriod) const {
    // The inner call picks the period, the outer one the day: with "1|2:3|4", day 5 of period 0
    // gives 2.
    return nearestEntry(nearestEntry(InitWeeklyCardDayRewardDict(), currentPeriod), day);
}

std::vector<std::string> cfg_weeklyCard::GetWeeklyExtraDesList() const {
    return GUtils::SplitStringToStringList(extraDesList, '|');
}
