#pragma once

#include "framework/singleton/GSingleton.h"

enum class BattleType : int;
enum class OrderType : int;

// Runs the tasks of the main board's order day.
class DailyTaskManager : public GSingleton<DailyTaskManager> {
public:
    void setup() override {}

    // PENDING(activities): count the order for today's tasks
    void OnFinishTask(BattleType /*battleType*/, OrderType /*orderType*/, int /*count*/) {}
    // PENDING(activities): mail what is unclaimed and take up the new day's tasks
    void EndedCurrentDay() {}
};
