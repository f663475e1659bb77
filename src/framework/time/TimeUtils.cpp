/*
 * Small helpers that write dates as text, read them back and split second counts, leaving the
 * parsing to `GTimeUtils` and the clock text to `GUtils`.
 */
#include "framework/time/TimeUtils.h"

#include "framework/language/LanguageManager.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Format.h"

namespace Velmo::Time::TimeUtils {

int64_t TotalSeconds(DateTime dateTime) {
    return dateTime.stamp();
}

// The flag has no name because it changes nothing: `true` is passed on for either value.
DateTime GetDateTimeByString(std::string_view timeInfo, std::string_view timeType, bool) {
    return GTimeUtils::GetTimeByString(timeInfo, timeType, true);
}

std::string ToStringDate(DateTime dateTime) {
    return dateTime.format(TimeFormatDate);
}

std::string ToStringFull(DateTime dateTime) {
    return dateTime.format(TimeFormatFull);
}

void SecondsToDetailTime(int totalSeconds, int& days, int& hours, int& minutes, int& seconds) {
    // 90061 seconds give 1 day and a rest of 3661, which the overload below splits into 1 hour, 1
    // minute and 1 second.
    days = totalSeconds / SecondsPerDay;
    SecondsToDetailTime(totalSeconds % SecondsPerDay, hours, minutes, seconds);
}

void SecondsToDetailTime(int totalSeconds, int& hours, int& minutes, int& seconds) {
    hours = totalSeconds / SecondsPerHour;
    minutes = totalSeconds % SecondsPerHour / SecondsPerMinute;
    seconds = totalSeconds % SecondsPerMinute;
}

std::string GetTimeStringBySeconds(double remainingTime, const Language::LanguageData& timeKey) {
    // The fraction goes first, so that 86399.9 stays under a day and reads "23:59:59".
    const TimeSpan left = TimeSpan::fromSeconds(std::trunc(remainingTime));
    if (left.days() >= 1) return formatText(timeKey.value, left.days(), left.hours());
    return GUtils::GetFormatTime(static_cast<int64_t>(remainingTime), true);
}

}  // namespace Velmo::Time::TimeUtils
