#pragma once

#include <atomic>
#include <cstdint>

// The device's own clocks. Game rules read GTimeServer instead. Safe to read from any thread.
class Clock {
public:
    virtual ~Clock() = default;

    // The wall clock, since 1970-01-01 00:00:00 UTC.
    virtual int64_t utcMilliseconds() const = 0;
    // The seconds by which local time is ahead of UTC at the given moment.
    virtual int zoneOffsetAt(int64_t utcSeconds) const = 0;
    // These two go on while the system sleeps, and ignore changes to the wall clock.
    virtual double realtimeSinceStartup() const = 0;
    virtual int64_t secondsSinceBoot() const = 0;

    int64_t utcSeconds() const { return utcMilliseconds() / 1000; }
    int zoneOffset() const { return zoneOffsetAt(utcSeconds()); }
    // The local date and time, counted as if they were UTC.
    int64_t localSeconds() const {
        const int64_t utc = utcSeconds();
        return utc + zoneOffsetAt(utc);
    }
};

class SystemClock final : public Clock {
public:
    SystemClock();

    int64_t utcMilliseconds() const override;
    int zoneOffsetAt(int64_t utcSeconds) const override;
    double realtimeSinceStartup() const override;
    int64_t secondsSinceBoot() const override;

private:
    double startedAt;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    // Wednesday 2024-05-01 12:00:00.
    static constexpr int64_t DefaultUtcSeconds = 1'714'564'800;

    int64_t utcMilliseconds() const override { return wallMicros / 1000; }
    int zoneOffsetAt(int64_t) const override { return offset; }
    double realtimeSinceStartup() const override { return static_cast<double>(bootMicros - startupMicros) / Micros; }
    int64_t secondsSinceBoot() const override { return bootMicros / Micros; }

    // Lets time pass, on every clock.
    void advance(double seconds);
    // Sets the wall clock alone, as a player can in the system's settings.
    void setUtcSeconds(int64_t seconds) { wallMicros = seconds * Micros; }
    void setZoneOffset(int seconds) { offset = seconds; }
    // The game starts anew: the time since start-up is zero again.
    void markStartup() { startupMicros = bootMicros.load(); }

private:
    static constexpr int64_t Micros = 1'000'000;
    static constexpr int64_t UptimeAtFirst = 3600 * Micros;

    std::atomic<int64_t> wallMicros = DefaultUtcSeconds * Micros;
    std::atomic<int64_t> bootMicros = UptimeAtFirst;
    std::atomic<int64_t> startupMicros = UptimeAtFirst;
    std::atomic<int> offset = 0;
};
