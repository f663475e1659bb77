#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace Language {
struct LanguageData;
}

// The date functions that go with the alert service.
namespace Velmo::Time::TimeUtils {

constexpr std::string_view TimeFormatFull = "yyyyMMddHHmmss";
constexpr std::string_view TimeFormatDate = "yyyyMMdd";
constexpr int SecondsPerMinute = 60;
constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerDay = 86'400;

int64_t TotalSeconds(DateTime dateTime);
// The digits stay as written, local or not. A bad text gives the device's time.
DateTime GetDateTimeByString(std::string_view timeInfo, std::string_view timeType, bool isLocal = true);
std::string ToStringDate(DateTime dateTime);
std::string ToStringFull(DateTime dateTime);

void SecondsToDetailTime(int totalSeconds, int& days, int& hours, int& minutes, int& seconds);
// The hours run past 24.
void SecondsToDetailTime(int totalSeconds, int& hours, int& minutes, int& seconds);
// "01:02:05"; from one day on, the entry's text with the days and hours.
std::string GetTimeStringBySeconds(double remainingTime, const Language::LanguageData& timeKey);

}  // namespace Velmo::Time::TimeUtils
