/*
 * Keeps the keys already used today beside the day of the year, as JSON in the preferences. No
 * timer watches for midnight: the public queries first compare the stored day with the game clock
 * and start an empty list when they differ.
 */
#include "framework/time/GTimeCycle.h"

#include "framework/time/GTimeServer.h"
#include "platform/Host.h"
#include "platform/core/Lists.h"
#include "platform/storage/Preferences.h"

void GTimeCycle::setup() {
    // Set before the check, which moves nextDay only when the stored day differs.
    nextDay = GTimeServer::Today().addDays(1);
    read();
    checkNewDay();
    GTimeServer::OnGotServerTime().add({this, &GTimeCycle::OnGotServerTime});
}

bool GTimeCycle::getEverydayState(std::string_view key) {
    checkNewDay();
    if (lists::contains(data.stateEveryday, key)) return false;
    // Saved at once, so a restart on the same day does not answer true again.
    data.stateEveryday.emplace_back(key);
    save();
    return true;
}

int GTimeCycle::getSecondsToNextDay() {
    checkNewDay();
    return static_cast<int>(nextDay.stamp() - GTimeServer::GetLocalTimeStamp()) + 1;
}

int GTimeCycle::getNowDay() {
    return GTimeServer::Now().dayOfYear();
}

void GTimeCycle::checkNewDay() {
    // Tests for a different day, not a later one, so a clock set back also empties the list.
    if (getNowDay() == data.dayOfYear) return;
    nextDay = GTimeServer::Today().addDays(1).addSeconds(1);
    data = {.dayOfYear = getNowDay()};
    save();
}

// The server's day is adopted with the flags as they are: a wrong device clock must not earn a second reset.
void GTimeCycle::OnGotServerTime() {
    nextDay = GTimeServer::Today().addDays(1);
    data.dayOfYear = getNowDay();
}

void GTimeCycle::read() {
    const std::string text = Host::preferences().getString(KEY);
    try {
        if (!text.empty()) {
            // Text that cannot be parsed throws, and ends like empty text: a fresh record for
            // today replaces it.
            data = fromJsonText<GTimeCycleData>(text);
            return;
        }
    } catch (const std::exception& problem) {
        Log::error("e:{}", problem.what());
    }
    data = {.dayOfYear = getNowDay()};
    save();
}

void GTimeCycle::save() const {
    Host::preferences().setString(KEY, toJsonText(data));
}
