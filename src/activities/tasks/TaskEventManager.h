#pragma once

#include <string>

#include "data/records/TaskEventData.h"
#include "framework/singleton/GSingleton.h"

enum class BattleType : int;
enum class MyItemType : int;
enum class OrderType : int;
enum class TaskEventType : int;

// Keeps the task counters of the daily events and the generator quest.
class TaskEventManager : public GSingleton<TaskEventManager> {
public:
    void setup() override {}

    // PENDING(activities): remove the counter and schedule the save
    void remove(TaskEventName /*name*/, const std::string& /*key*/) {}

    // PENDING(activities): feed the counters that watch this kind of event
    void check(TaskEventType /*type*/, int /*changeCount*/, int /*productId*/, MyItemType /*itemType*/,
               BattleType /*battleType*/, OrderType /*orderType*/) {}
    // PENDING(activities): set the counters of items held on the board
    void OnTag(BattleType /*battleType*/, int /*productId*/, int /*count*/) {}
    // PENDING(activities): whether a running task asks for the item
    bool isProductNeed(BattleType /*battleType*/, int /*productId*/) const { return false; }
};
