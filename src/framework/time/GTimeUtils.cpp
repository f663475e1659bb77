/*
 * Turns stamps, date texts and week days into times. The week functions build on each other: a
 * range text is split into two day numbers, each becomes a midnight relative to the game clock's
 * today, and the checks compare the pair with now. The device functions read the host clock
 * directly and ignore the server.
 */
#include "framework/time/GTimeUtils.h"

#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtils.h"
#include "platform/Host.h"
#include "platform/core/Format.h"
#include "platform/device/Clock.h"

namespace GTimeUtils {
namespace {

constexpr int daysInWeek = 7;

// Sunday arrives as 0 and becomes 7, so that it sorts after Saturday in a week that starts on
// Monday.
int countedFromMonday(int weekDay) {
    return weekDay == 0 ? daysInWeek : weekDay;
}

int weekDayToday() {
    return countedFromMonday(GTimeServer::Now().dayOfWeek());
}

}  // namespace

int64_t GetLocalTimeStamp() {
    return GTimeServer::GetLocalTimeStamp();
}

int64_t GetUTCTimeStamp() {
    return GTimeServer::GetUtcTimeStamp();
}

int64_t GetLocalTimeStamp(DateTime dateTime) {
    return dateTime.stamp();
}

int64_t GetLocalTimeStampMS() {
    // Now is built from a stamp in whole seconds, so the result is no finer than that.
    return GTimeServer::Now().milliseconds();
}

DateTime ConvertToLocalOrUtcDateTime(int64_t stamp) {
    return DateTime::fromStamp(stamp);
}

DateTime deviceNow() {
    return toDeviceZone(deviceUtcNow());
}

DateTime deviceUtcNow() {
    return DateTime::fromMilliseconds(Host::clock().utcMilliseconds());
}

DateTime toDeviceZone(DateTime utc) {
    // Uses the offset in force at that moment rather than today's, which matters across a daylight
    // saving change.
    return utc.addSeconds(Host::clock().zoneOffsetAt(utc.stamp()));
}

DateTime GetTimeByString(std::string_view timeInfo, std::string_view timeType, bool isAssumeLocal) {
    const auto time = DateTime::parseExact(timeInfo, timeType);
    if (!time) {
        Log::error("时间配置错误");
        return deviceNow();
    }
    return isAssumeLocal ? *time : toDeviceZone(*time);
}

DateTime GetWeekDayTime(int weekDay, int addWeekNum) {
    // On a Wednesday (3), day 5 with one added week gives 5 + 7 - 3 = 9 days ahead, the Friday of
    // next week.
    return GTimeServer::Today().addDays(countedFromMonday(weekDay) + daysInWeek * addWeekNum - weekDayToday());
}

Range<DateTime> GetWeekDayRangeDateTime(std::string_view weekDayRange, char splitChar) {
    const std::vector<int> days = GUtils::SplitStringToIntList(weekDayRange, splitChar);
    if (days.size() != 2) {
        Log::error("weekDayRange Format Exception  : {}", weekDayRange);
        return {};
    }
    const int first = countedFromMonday(days[0]);
    const int last = countedFromMonday(days[1]);
    // Equal days wrap as well, so "3,3" covers the whole week round and contains any present time.
    const bool wraps = first >= last;
    const bool beganThisWeek = weekDayToday() >= first;
    // For "5,2" on a Saturday, the range starts this Friday and ends after next week's Tuesday. On
    // a Monday it has not begun this week, so it starts last Friday and ends after this Tuesday.
    // The added day makes the last day count in full.
    return {GetWeekDayTime(first, wraps && !beganThisWeek ? -1 : 0),
            GetWeekDayTime(last, wraps && beganThisWeek ? 1 : 0).addDays(1)};
}

Range<int64_t> GetWeekDayRangeSecondTime(std::string_view weekDayRange, char splitChar) {
    const auto [start, end] = GetWeekDayRangeDateTime(weekDayRange, splitChar);
    return {start.stamp(), end.stamp()};
}

bool IsTimeBetweenWeekRange(std::string_view weekRange, char split) {
    return GetWeekDayRangeDateTime(weekRange, split).contains(GTimeServer::Now());
}

bool IsTimeBetweenWeekRange(std::string_view weekRange, char split, int64_t& startTime, int64_t& endTime) {
    const auto range = GetWeekDayRangeSecondTime(weekRange, split);
    // Both outputs are written even when the answer is false.
    startTime = range.start;
    endTime = range.end;
    return range.contains(GetLocalTimeStamp());
}

std::string getFormatMinutes(int minute) {
    if (minute <= 60) return fmt::format("{}m", minute);
    // The cast keeps the fraction: 90 minutes give 1.5, where integer division would give 1.
    return formatNumber(static_cast<float>(minute) / 60, "f1") + "h";
}

}  // namespace GTimeUtils
