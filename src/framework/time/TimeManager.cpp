/*
 * Keeps alerts sorted by the real time at which they are due, so each update only looks at the
 * front. Times on the device clock are first turned into a delay.
 */
#include "framework/time/TimeManager.h"

#include <algorithm>

#include "framework/time/GTimeUtils.h"
#include "platform/Host.h"
#include "platform/device/Clock.h"

namespace Velmo::Time {
namespace {

PerRun<int> timerIdCounter;

float realtime() {
    return static_cast<float>(Host::clock().realtimeSinceStartup());
}

}  // namespace

int TimeManager::SetupAlert(float delayTime, Callback<> callback) {
    const float due = realtime() + delayTime;
    const auto place = std::ranges::lower_bound(_delayActionList, due, {}, &ActionEvent::TimeStamp);
    // The counter lives outside the component, so ids go on rising when the manager is created
    // anew.
    return _delayActionList.insert(place, {++*timerIdCounter, due, std::move(callback)})->ID;
}

int TimeManager::SetupAlertUTC(int64_t utcInSeconds, Callback<> callback) {
    const int64_t wait = utcInSeconds - GTimeUtils::deviceUtcNow().stamp();
    if (wait >= 0) return SetupAlert(static_cast<float>(wait), std::move(callback));
    callback();
    return 0;
}

void TimeManager::CancelAlert(int timerId) {
    // An id that has already run, or 0, matches nothing and is ignored.
    std::erase_if(_delayActionList, [=](const ActionEvent& event) { return event.ID == timerId; });
}

double TimeManager::ServerTimeUTC() const {
    return Host::clock().realtimeSinceStartup();
}

void TimeManager::update() {
    const float now = realtime();
    // The time is read once, so an alert that a handler sets with no delay waits for a later
    // update instead of prolonging this loop.
    while (!_delayActionList.empty() && now > _delayActionList.front().TimeStamp) {
        // Taken out of the list before the call, because the handler may set, cancel or clear
        // alerts.
        const Callback<> handler = std::move(_delayActionList.front().Handler);
        _delayActionList.pop_front();
        handler.callUnguarded();
    }
}

}  // namespace Velmo::Time
