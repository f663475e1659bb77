#pragma once

#include <cstdint>
#include <optional>

#include "platform/scene/Component.h"

// The device's time since it started, which no change to its wall clock affects.
namespace SuperTimer {

// In whole seconds.
int64_t GetDeviceRunTime();

}  // namespace SuperTimer

// Drives the global scheduler and raises its application hooks.
class GTimerMono : public Component {
public:
    void onCreate() override;
    void update() override;
    void onAppPause(bool paused) override;
    void onAppQuit() override;
    void onDestroy() override;

private:
    std::optional<int64_t> pauseSeconds;
};
