#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

// Dates as the texts that saves and tables hold.
namespace DateTimeExtend {

// "05/01/2024 10:00:00", the month first.
std::string ToStringCustom(DateTime dt);
std::string ToStringFormatCustom(DateTime dt, std::string_view format);
// Reads that form and any with the year first. A bad text is logged and gives the device's time.
DateTime ToDateTime(std::string_view str);
// The same, but nothing for a bad text.
std::optional<DateTime> TryToDateTime(std::string_view str);
// Whole days since 1970.
int64_t TotalDays(DateTime dt);

}  // namespace DateTimeExtend
