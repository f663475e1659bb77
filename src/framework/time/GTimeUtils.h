#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

// Stamps and weeks on the game clock. Conversions work on the digits of a date and know no zones.
namespace GTimeUtils {

constexpr int DayTotalSecond = 86'400;

// Both ends belong to a range.
template <class Time>
struct Range {
    Time start{};
    Time end{};

    bool contains(Time time) const { return start <= time && time <= end; }
};

int64_t GetLocalTimeStamp();
int64_t GetUTCTimeStamp();
int64_t GetLocalTimeStamp(DateTime dateTime);
int64_t GetLocalTimeStampMS();
DateTime ConvertToLocalOrUtcDateTime(int64_t stamp);

// What the device's own clock shows, whatever the server says.
DateTime deviceNow();
DateTime deviceUtcNow();
DateTime toDeviceZone(DateTime utc);

// A text that is not assumed local is taken as UTC and moved to the device's zone. A bad one gives the device's time.
DateTime GetTimeByString(std::string_view timeInfo, std::string_view timeType, bool isAssumeLocal);

// Midnight of a day of this week, from Monday (1) to Sunday (7 or 0), moved by whole weeks.
DateTime GetWeekDayTime(int weekDay, int addWeekNum = 0);
// "5,2" runs from Friday to the midnight that ends Tuesday. A malformed range never contains the present.
Range<DateTime> GetWeekDayRangeDateTime(std::string_view weekDayRange, char splitChar = ',');
Range<int64_t> GetWeekDayRangeSecondTime(std::string_view weekDayRange, char splitChar = ',');
bool IsTimeBetweenWeekRange(std::string_view weekRange, char split = ',');
bool IsTimeBetweenWeekRange(std::string_view weekRange, char split, int64_t& startTime, int64_t& endTime);

// "60m", "1.5h".
std::string getFormatMinutes(int minute);

}  // namespace GTimeUtils
