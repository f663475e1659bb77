#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Check {

class Inspection;

// How many days of the years that the content plans for a timed feature is open, and how many of its periods run.
struct CalendarLine {
    std::string feature;
    int daysOpen = 0;
    int periodsOpen = 0;
};

// Walks every day from 2026 to 2035, setting the game's clock to its noon, and reports a day on which a feature that
// means to run has no open period, two periods of one feature open together, and a period that lacks its rows,
// rewards, pictures or texts.
std::vector<CalendarLine> checkCalendar(Inspection& inspection, const std::function<void(int64_t)>& setUtcSeconds);

}  // namespace Check
