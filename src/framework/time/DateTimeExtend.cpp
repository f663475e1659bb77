/*
 * Writes dates as text and reads them back, with ToDateTime adding a logged fallback to what
 * TryToDateTime finds.
 */
#include "framework/time/DateTimeExtend.h"

#include "framework/time/GTimeUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"

std::string DateTimeExtend::ToStringCustom(DateTime dt) {
    return dt.format("MM/dd/yyyy HH:mm:ss");
}

std::string DateTimeExtend::ToStringFormatCustom(DateTime dt, std::string_view format) {
    return dt.format(format);
}

DateTime DateTimeExtend::ToDateTime(std::string_view str) {
    if (const auto time = TryToDateTime(str)) return *time;
    Log::error("{} ToDateTime error: it is not a date", str);
    return GTimeUtils::deviceNow();
}

std::optional<DateTime> DateTimeExtend::TryToDateTime(std::string_view str) {
    // The month-first patterns are tried before the general parse, so 05/01/2024 is the first of
    // May.
    for (const std::string_view monthFirst : {"M/d/yyyy H:mm:ss", "M/d/yyyy"}) {
        if (const auto time = DateTime::parseExact(strings::trim(str), monthFirst)) return time;
    }
    return DateTime::parse(str);
}

int64_t DateTimeExtend::TotalDays(DateTime dt) {
    // Integer division drops the time of day: a stamp of 90,000 gives 1.
    return dt.stamp() / GTimeUtils::DayTotalSecond;
}
