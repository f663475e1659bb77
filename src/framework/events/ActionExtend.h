#pragma once

#include <exception>
#include <utility>

#include "framework/events/EventListener.h"

// Calls callbacks so that no failure crosses into the caller. Calling a `Callback` directly is just as safe;
// these also report one that has outlived its owner.
namespace ActionExtend {

// Whether there is something to call.
bool check(const AnyCallback& act);
void log(const std::exception& problem);

template <class... Params>
void InvokeSafe(const Callback<Params...>& act, auto&&... args) {
    if (check(act)) act(std::forward<decltype(args)>(args)...);
}

void DynamicInvokeSafe(const EventListener& listener, EventArguments arguments);

// Runs the callback in a coming pass of the scheduler, never inside this call. Another thread may call this
// with a callback of which it keeps no copy.
void InvokeSafeInMain(Callback<> act, const char* tag = "InvokeSafeInMain");

template <class Param>
void InvokeSafeInMain(Callback<Param> act, std::type_identity_t<std::remove_cvref_t<Param>> param) {
    InvokeSafeInMain([act = std::move(act), param] { InvokeSafe(act, param); }, "InvokeSafeInMain param");
}

}  // namespace ActionExtend
