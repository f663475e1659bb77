/*
 * Connects the app's life cycle to the global GTimer: frames drive its update, and pause, quit and
 * destruction raise its signals. The first component created does this work; a later one disables
 * and destroys itself.
 */
#include "framework/time/GTimerMono.h"

#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"
#include "platform/Host.h"
#include "platform/device/Clock.h"
#include "platform/scene/Node.h"
#include "platform/storage/Preferences.h"

COMPONENT(GTimerMono);

namespace {
PerRun<Ref<GTimerMono>> instance;
}

int64_t SuperTimer::GetDeviceRunTime() {
    return Host::clock().secondsSinceBoot();
}

void GTimerMono::onCreate() {
    if (!*instance) {
        *instance = this;
        return;
    }
    setEnabled(false);
    self().destroy();
}

void GTimerMono::update() {
    GTimer::ins().update();
}

void GTimerMono::onAppPause(bool paused) {
    GTimer::ins().onPause(paused);
    const int64_t now = SuperTimer::GetDeviceRunTime();
    if (paused) {
        pauseSeconds = now;
        return;
    }
    // Paused at 100 and resumed at 130 gives 30. A resume with no pause before it falls back to
    // now and gives 0, so no signal follows.
    const int64_t secondsAway = now - std::exchange(pauseSeconds, std::nullopt).value_or(now);
    if (secondsAway >= 1) GTimer::ins().onPauseResume(static_cast<float>(secondsAway));
}

void GTimerMono::onAppQuit() {
    GTimer::ins().onQuit();
}

void GTimerMono::onDestroy() {
    // A duplicate also ends here, and must neither write the offline time nor raise the signal.
    if (*instance != this) return;
    Host::preferences().setString("OFFLINE_TIME", GTimeServer::Now().format(GTimeServer::TimeFormatFull));
    GTimer::ins().onDestryoy();
}
