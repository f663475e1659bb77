#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/singleton/GSingleton.h"
#include "platform/core/DateTime.h"
#include "platform/core/Fields.h"

// Once-a-day flags on the game clock, and the countdown to the next day.
class GTimeCycle : public GSingleton<GTimeCycle> {
public:
    static constexpr const char* KEY = "KEY_GTimeCycle";

    void setup() override;

    // True for the first query of the key on each day.
    bool getEverydayState(std::string_view key);
    int getSecondsToNextDay();
    // Forgets today's keys without saving.
    void clearStateEveryday() { data.stateEveryday.clear(); }

private:
    struct GTimeCycleData {
        int FIELD(dayOfYear);
        std::vector<std::string> FIELD(stateEveryday);
    };

    static int getNowDay();
    void checkNewDay();
    void OnGotServerTime();
    void read();
    void save() const;

    GTimeCycleData data;
    DateTime nextDay;
};
