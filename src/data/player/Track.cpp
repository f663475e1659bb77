/*
 * Turns two days of the year into a span of days, across one New Year at most.
 */
#include "data/player/Track.h"

#include "framework/time/GTimeUtils.h"

namespace DataCenter {

int Track::GetNoPaidDay() const {
    if (BuyTimeDay == 0) return PlayDays;
    const DateTime today = GTimeUtils::deviceNow();
    const int days = today.dayOfYear() - static_cast<int>(BuyTimeDay);
    // Bought on day 360, now day 5: -355 plus the old year's 365 gives 10.
    return days >= 0 ? days : days + DateTime::daysInYear(today.year() - 1);
}

}  // namespace DataCenter
