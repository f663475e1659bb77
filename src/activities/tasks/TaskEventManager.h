#pragma once

#include <string>

#include "data/records/TaskEventData.h"
#include "framework/singleton/GSingleton.h"

// Keeps the task counters of the daily events and the generator quest.
class TaskEventManager : public GSingleton<TaskEventManager> {
public:
    void setup() override {}

    // PENDING(activities): remove the counter and schedule the save
    void remove(TaskEventName /*name*/, const std::string& /*key*/) {}
};
