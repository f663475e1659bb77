#pragma once

#include <string>

#include "platform/core/Callback.h"
#include "platform/vendors/EventTexts.h"

// The service that collects non-fatal errors, and a copy of the analytics events to read them by.
class CrashReportService {
public:
    // The status of a service that can be used; any other status says why it cannot.
    static constexpr const char* Available = "Available";

    virtual ~CrashReportService() = default;

    // Answers with a status in a later frame.
    virtual void checkDependencies(Callback<const std::string&> onStatus) = 0;
    virtual void logEvent(const std::string& event, const EventTexts& parameters) = 0;
    virtual void recordException(const std::string& message) = 0;
};
