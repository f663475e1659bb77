#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A length of time, to the millisecond.
struct TimeSpan {
    int64_t milliseconds = 0;

    static TimeSpan fromSeconds(double seconds);
    static TimeSpan fromDays(double days) { return fromSeconds(days * 86'400); }

    double totalSeconds() const { return static_cast<double>(milliseconds) / 1000; }
    double totalMinutes() const { return totalSeconds() / 60; }
    double totalHours() const { return totalSeconds() / 3600; }
    double totalDays() const { return totalSeconds() / 86'400; }

    // The parts of "3 days, 04:05:06", each cut toward zero.
    int days() const { return static_cast<int>(milliseconds / 86'400'000); }
    int hours() const { return static_cast<int>(milliseconds / 3'600'000 % 24); }
    int minutes() const { return static_cast<int>(milliseconds / 60'000 % 60); }
    int seconds() const { return static_cast<int>(milliseconds / 1000 % 60); }

    auto operator<=>(const TimeSpan&) const = default;
    TimeSpan operator+(TimeSpan other) const { return {milliseconds + other.milliseconds}; }
    TimeSpan operator-(TimeSpan other) const { return {milliseconds - other.milliseconds}; }
};

// A date and time of day without a zone: the digits on some clock. A new one is 0001-01-01 00:00:00.
class DateTime {
public:
    DateTime() = default;
    // Throws for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // Stamps count from 1970-01-01 00:00:00 on the same clock. They are clamped to the years 1 to 9999.
    static DateTime fromStamp(int64_t seconds);
    static DateTime fromMilliseconds(int64_t milliseconds);
    int64_t stamp() const;
    int64_t milliseconds() const { return sinceEpoch; }

    // Patterns are made of yyyy, MM, M, dd, d, HH, H, mm and ss; everything else stands for itself.
    static std::optional<DateTime> parseExact(std::string_view text, std::string_view pattern);
    // Year, month and day joined by "/", "-" or ".", with an optional "H:mm" or "H:mm:ss" after a blank or "T".
    static std::optional<DateTime> parse(std::string_view text);
    std::string format(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return timeOfDay().hours(); }
    int minute() const { return timeOfDay().minutes(); }
    int second() const { return timeOfDay().seconds(); }
    // 0 is Sunday.
    int dayOfWeek() const;
    // 1 is the first of January.
    int dayOfYear() const;
    // Midnight at the start of the day.
    DateTime date() const;
    TimeSpan timeOfDay() const { return *this - date(); }
    static int daysInYear(int year);

    DateTime addSeconds(double seconds) const { return *this + TimeSpan::fromSeconds(seconds); }
    DateTime addMinutes(double minutes) const { return addSeconds(minutes * 60); }
    DateTime addHours(double hours) const { return addSeconds(hours * 3600); }
    DateTime addDays(double days) const { return addSeconds(days * 86'400); }

    auto operator<=>(const DateTime&) const = default;
    DateTime operator+(TimeSpan span) const { return fromMilliseconds(sinceEpoch + span.milliseconds); }
    DateTime operator-(TimeSpan span) const { return fromMilliseconds(sinceEpoch - span.milliseconds); }
    TimeSpan operator-(DateTime other) const { return {sinceEpoch - other.sinceEpoch}; }

private:
    static constexpr int64_t earliest = -62'135'596'800'000;
    static constexpr int64_t latest = 253'402'300'799'999;

    int64_t sinceEpoch = earliest;
};
