/*
 * Checks a callback's owner before calling it, and defers main-thread calls through the host and
 * then the timer.
 */
#include "framework/events/ActionExtend.h"

#include "framework/time/GTimer.h"
#include "platform/Host.h"

bool ActionExtend::check(const AnyCallback& act) {
    if (!act.ownerGone()) return static_cast<bool>(act);
    Log::error("InvokeSafe: act.target is 'null', please check logic");
    return false;
}

void ActionExtend::log(const std::exception& problem) {
    Log::caught(problem);
}

void ActionExtend::DynamicInvokeSafe(const EventListener& listener, EventArguments arguments) {
    if (check(listener.callback())) listener(arguments);
}

void ActionExtend::InvokeSafeInMain(Callback<> act, const char* tag) {
    constexpr float nextPass = 0.001f;
    // The timer is reached only from inside the posted job, so the calling thread never touches
    // it.
    Host::post([act = std::move(act), tag] { GTimer::ins().addDelayForceExecute(act, nextPass, tag); });
}
