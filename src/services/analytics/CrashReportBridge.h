#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/vendors/EventTexts.h"

// Guards the crash-report service until it is ready, and paces the event copies that it gets. The start scene
// carries one.
class CrashReportBridge : public Component {
public:
    // A delayed copy waits its turn in a queue; any other is sent now, or dropped if the service is not ready.
    static void LogEvent(const std::string& key, const EventTexts& properties, bool isDeley);
    // Reports a non-fatal error.
    static void LogException(const std::string& msg);

    void start() override;
    void update() override;

private:
    void onDependencyStatus(const std::string& status);

    int timeIndex = 0;
};
