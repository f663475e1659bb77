/*
 * Reads the kernel's clocks for SystemClock, with the start-up moment taken in the constructor,
 * and moves ManualClock by hand. Elapsed time comes from CLOCK_BOOTTIME, wall time from
 * CLOCK_REALTIME.
 */
#include "platform/device/Clock.h"

#include <cmath>
#include <ctime>

namespace {

timespec readClock(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return time;
}

double uptime() {
    const timespec time = readClock(CLOCK_BOOTTIME);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

}  // namespace

SystemClock::SystemClock() : startedAt(uptime()) {}

int64_t SystemClock::utcMilliseconds() const {
    const timespec time = readClock(CLOCK_REALTIME);
    return int64_t{time.tv_sec} * 1000 + time.tv_nsec / 1'000'000;
}

int SystemClock::zoneOffsetAt(int64_t utcSeconds) const {
    const auto moment = static_cast<time_t>(utcSeconds);
    tm local{};
    // The offset is that of the given moment, so it can differ between summer and winter; 0 stands
    // in when the conversion fails.
    return localtime_r(&moment, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

double SystemClock::realtimeSinceStartup() const {
    return uptime() - startedAt;
}

int64_t SystemClock::secondsSinceBoot() const {
    return static_cast<int64_t>(uptime());
}

void ManualClock::advance(double seconds) {
    const int64_t passed = std::llround(seconds * Micros);
    wallMicros += passed;
    bootMicros += passed;
}
