#pragma once

#include "platform/core/Json.h"
#include "platform/vendors/EventTexts.h"
#include "services/analytics/LogEvent.h"

// The properties of an event or a user, in the order in which each was first added.
class PropertyBag {
public:
    PropertyBag& Add(std::string_view key, EventValue value);
    void Clear() { entries.clear(); }
    bool empty() const { return entries.empty(); }

    // The two forms that the services take, each valid until the next call. The texts leave out absent values.
    const Json& json();
    const EventTexts& texts();

private:
    std::vector<std::pair<std::string, EventValue>> entries;
    std::shared_ptr<Json> jsonCopy = json::makeNull();
    EventTexts textCopy;
};
