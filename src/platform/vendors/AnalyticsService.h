#pragma once

#include <string>
#include "platform/core/Json.h"

// The general analytics service. Every bag is a JSON object, and is copied before the call returns.
class AnalyticsService {
public:
    using Bag = Json;

    virtual ~AnalyticsService() = default;

    virtual void setAnonymousId(const std::string& id) = 0;
    virtual void setAccountId(const std::string& id) = 0;
    virtual void enableAutomaticEvents() = 0;

    virtual void track(const std::string& event, const Bag& properties) = 0;
    virtual void userSet(const Bag& properties) = 0;
    virtual void userSetOnce(const Bag& properties) = 0;
    virtual void userAdd(const Bag& properties) = 0;
};
