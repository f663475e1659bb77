#pragma once

#include <string>

#include "platform/core/Callback.h"
#include "platform/vendors/EventTexts.h"

// The service that knows which campaign an install came from.
class AttributionService {
public:
    // Each gets the service's text, on the main thread. Conversion data is a JSON object.
    struct Listener {
        Callback<const std::string&> onConversionDataSuccess;
        Callback<const std::string&> onConversionDataFail;
        Callback<const std::string&> onAppOpenAttribution;
        Callback<const std::string&> onAppOpenAttributionFailure;
    };

    virtual ~AttributionService() = default;

    virtual void waitForCustomerUserId(bool wait) = 0;
    virtual void setCustomerUserId(const std::string& id) = 0;
    virtual void setDebug(bool debug) = 0;
    virtual void initialise(const std::string& devKey, const std::string& appId, Listener listener) = 0;
    virtual void start() = 0;

    virtual void sendEvent(const std::string& event, const EventTexts& properties) = 0;
    virtual void log(const std::string& tag, const std::string& text) = 0;
};
