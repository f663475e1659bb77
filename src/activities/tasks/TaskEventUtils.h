#pragma once

#include <string>
#include <vector>

#include "activities/tasks/TaskEventManager.h"

struct ITaskEvent;

// Table look-ups, the order of the task lists and the drawing of a feature's tasks.
namespace TaskEventUtils {

// Open tasks by progress, the furthest first; claimed ones last. A missing key gives a placeholder.
std::vector<TaskEventManager::Record> getSortDatas(TaskEventName taskEventName, const std::vector<std::string>& keys);
const cf_taskEvent* getConfigById(int id);
// `getTaskEventCount` ids of the row's list, of different kinds as far as the kinds go, never one twice.
std::vector<int> getRandomTaskEvents(const ITaskEvent& cfg);

}  // namespace TaskEventUtils
