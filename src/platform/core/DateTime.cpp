/*
 * Keeps a date as one count of milliseconds from 1970-01-01 00:00:00, negative before it, and
 * works out year, month and day from that count on request. fromDigits() goes the other way and
 * refuses parts that make no real date. Parsing and formatting walk a pattern run by run and share
 * the order of letters and Digits. Arithmetic ends in fromMilliseconds(), which clamps to the
 * supported years.
 */
#include "platform/core/DateTime.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/core/Strings.h"

namespace {

namespace chrono = std::chrono;

constexpr int64_t millisecondsPerDay = 86'400'000;
// The pattern letters, in the order of `Digits`.
constexpr std::string_view letters = "yMdHms";
using Digits = std::array<int, 6>;

// Rounds down where plain division cuts toward zero, for a positive divisor. One millisecond
// before 1970 gives 0 - 1 = -1, the last day of 1969; without the correction it would land on the
// first day of 1970.
int64_t floorDivide(int64_t value, int64_t divisor) {
    return value / divisor - (value % divisor < 0);
}

chrono::sys_days dayOf(int64_t milliseconds) {
    return chrono::sys_days(chrono::days(floorDivide(milliseconds, millisecondsPerDay)));
}

std::optional<DateTime> fromDigits(const Digits& digits) {
    const auto [year, month, day, hour, minute, second] = digits;
    const auto within = [](int value, int least, int most) { return value >= least && value <= most; };
    if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31)) return std::nullopt;
    if (!within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) return std::nullopt;
    const auto date = chrono::year(year) / month / day;
    // The ranges above let February 30 through; this knows the length of each month and leap
    // years.
    if (!date.ok()) return std::nullopt;
    const int64_t days = chrono::sys_days(date).time_since_epoch().count();
    return DateTime::fromStamp(((days * 24 + hour) * 60 + minute) * 60 + second);
}

// The pattern must not be empty. "yyyy-M" gives 4; when the run reaches the end the search finds
// nothing, and the size is taken instead.
size_t runLength(std::string_view pattern) {
    return std::min(pattern.find_first_not_of(pattern[0]), pattern.size());
}

}  // namespace

TimeSpan TimeSpan::fromSeconds(double seconds) {
    constexpr double longest = 1e15;
    // llround has no defined result for NaN or numbers too large, so NaN becomes 0 and the rest is
    // limited. 1e15 seconds are 1e18 milliseconds, which fits in 64 bits with room to add a date.
    return {std::isnan(seconds) ? 0 : std::llround(std::clamp(seconds, -longest, longest) * 1000)};
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const auto made = fromDigits({year, month, day, hour, minute, second});
    if (!made)
        throw std::invalid_argument(
            fmt::format("{}-{}-{} {}:{}:{} is no date", year, month, day, hour, minute, second));
    *this = *made;
}

DateTime DateTime::fromStamp(int64_t seconds) {
    // Clamped before the multiplication, which could overflow for a huge stamp.
    return fromMilliseconds(std::clamp(seconds, earliest / 1000, latest / 1000) * 1000);
}

DateTime DateTime::fromMilliseconds(int64_t milliseconds) {
    DateTime result;
    result.sinceEpoch = std::clamp(milliseconds, earliest, latest);
    return result;
}

int64_t DateTime::stamp() const {
    return floorDivide(sinceEpoch, 1000);
}

std::optional<DateTime> DateTime::parseExact(std::string_view text, std::string_view pattern) {
    // Parts that the pattern leaves out keep these values.
    Digits digits{1, 1, 1, 0, 0, 0};
    while (!pattern.empty()) {
        const size_t part = letters.find(pattern[0]);
        const size_t run = part == std::string_view::npos ? 1 : runLength(pattern);
        size_t taken = 1;
        if (part == std::string_view::npos) {
            if (!text.starts_with(pattern[0])) return std::nullopt;
        } else {
            // A single letter takes one or two digits, a longer run exactly as many as it has
            // letters: "M" accepts "3" and "12", while "MM" refuses "3".
            taken = std::min({text.find_first_not_of("0123456789"), text.size(), std::max<size_t>(run, 2)});
            if (taken < run) return std::nullopt;
            // -1 lies outside the range of every part, so fromDigits() turns it down.
            digits[part] = strings::parseInt(text.substr(0, taken)).value_or(-1);
        }
        text.remove_prefix(taken);
        pattern.remove_prefix(run);
    }
    return text.empty() ? fromDigits(digits) : std::nullopt;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    text = strings::trim(text);
    const size_t gap = std::min(text.find_first_of(" T"), text.size());
    // Only the date part is rewritten: "2024/3/5T10:20:30" becomes "2024-3-5 10:20:30". The first
    // pattern then fails on the text left over, and the second matches.
    std::string plain = strings::replaceAll(strings::replaceAll(text.substr(0, gap), "/", "-"), ".", "-");
    if (gap < text.size()) plain.append(" ").append(strings::trim(text.substr(gap + 1)));
    for (const char* pattern : {"yyyy-M-d", "yyyy-M-d H:m:s", "yyyy-M-d H:m"}) {
        if (const auto result = parseExact(plain, pattern)) return result;
    }
    return std::nullopt;
}

std::string DateTime::format(std::string_view pattern) const {
    const Digits digits{year(), month(), day(), hour(), minute(), second()};
    std::string result;
    while (!pattern.empty()) {
        const size_t part = letters.find(pattern[0]);
        const size_t run = runLength(pattern);
        // The run is the least width, filled with zeros: March is "03" for "MM" and "3" for "M".
        // Longer numbers are not cut, so "yy" still gives 2024.
        result += part == std::string_view::npos ? std::string(pattern.substr(0, run))
                                                 : fmt::format("{:0{}}", digits[part], run);
        pattern.remove_prefix(run);
    }
    return result;
}

int DateTime::year() const {
    return static_cast<int>(chrono::year_month_day(dayOf(sinceEpoch)).year());
}

int DateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(dayOf(sinceEpoch)).month()));
}

int DateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(dayOf(sinceEpoch)).day()));
}

int DateTime::dayOfWeek() const {
    return static_cast<int>(chrono::weekday(dayOf(sinceEpoch)).c_encoding());
}

int DateTime::dayOfYear() const {
    // Noon on February 1 is 31.5 days after the start of the year, cut to 31, which makes it day
    // 32.
    return (*this - DateTime(year(), 1, 1)).days() + 1;
}

DateTime DateTime::date() const {
    // Rounding down keeps timeOfDay() from being negative, also before 1970.
    return fromMilliseconds(floorDivide(sinceEpoch, millisecondsPerDay) * millisecondsPerDay);
}

int DateTime::daysInYear(int year) {
    return chrono::year(year).is_leap() ? 366 : 365;
}
