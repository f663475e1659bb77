#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/PerRun.h"
#include "platform/core/Signal.h"

// The game clock: the server's time once it has answered, and the device's until then.
// The UTC stamp is Unix time; the local stamp counts the digits of the wall clock as if they were UTC.
class GTimeServer {
public:
    static constexpr std::string_view TimeFormatFull = "yyyy-MM-dd HH:mm:ss";

    static int64_t GetLocalTimeStamp();
    static int64_t GetUtcTimeStamp();
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();

    static bool IsServerTime();
    // Whether this player may stay on the device clock although the server has answered.
    static bool CanUseLocalTime();
    // While unsynchronised: shows the no-network tip, asks the server again and answers false.
    static bool CheckServerTime();
    // The clock runs on the device from now until the answer.
    static void GetServerTime(int retryCount = 1);
    // No device is listed as a test device.
    static void GetTestDevices() {}

    // Raised after each answer.
    static Signal<>& OnGotServerTime();

    // A developer's offsets to the device clock.
    static inline PerRun<int> TestDays, TestHours, TestMinutes, TestSeconds;
    static std::string& SelfDeviceId();

    // What the clock needs from the layers above it. App installs these at start-up.
    struct Hooks {
        // Whether the save lets this player stay on the device clock.
        std::function<bool()> savedCanUseLocalTime = [] { return false; };
        // Tells the player that the network is missing.
        std::function<void()> showNoNet = [] {};
        // Asks the time server, and passes on its time as text in TimeFormatFull, or nothing when it did not answer.
        std::function<void(std::function<void(std::optional<std::string>)>)> askTime;
    };
    static Hooks& hooks();
};
