#pragma once

#include "platform/core/Callback.h"

namespace DataCenter {

// The save's own countdowns. They run on frame time, whatever happens to the game's timers.
class DelayCallBack {
public:
    // Makes the component that counts down and hears of pause, focus and quit.
    static void Init();

    // Starting a callback that is already listed restarts its countdown.
    static void Start(float seconds, Callback<> callback);
    static void Stop(const Callback<>& callback);

    // True while the app is paused or quitting: no countdown can be relied on to end then.
    static bool isSuspended();
};

}  // namespace DataCenter
