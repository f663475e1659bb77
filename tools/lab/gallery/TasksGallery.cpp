#include "activities/tasks/DailyTaskManager.h"
#include "activities/tasks/screens/DailyTaskDialog.h"
#include "activities/tasks/screens/DailyTaskRewardPop.h"
#include "data/DB.h"
#include "data/modules/activities/DailyTask.h"
#include "data/modules/board/Order.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/events/EEvent.h"
#include "lab/gallery/Gallery.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr int taskDay = 12;

// A day of four tasks on the main board, with `served` orders counted.
void dailyTasks(int served) {
    DB::Order().Day.Set(BattleType::battle, taskDay);
    DailyTaskManager::ins().EndedCurrentDay();
    DB::DailyTask().CompletedTaskCount = served;
}

}  // namespace

GALLERY(DailyTaskDialog) {
    dailyTasks(5);
    GUIManager::addPop<DailyTaskDialog>();
}

GALLERY(DailyTaskDialogAllDone) {
    dailyTasks(99);
    for (int task = 1; task < DailyTaskManager::ins().TaskCount(); ++task)
        DB::DailyTask().ReceivedTaskRewardByIndex(task);
    GUIManager::addPop<DailyTaskDialog>();
}

GALLERY(DailyTaskRewardPop) {
    std::vector<RewardData> rewards = RewardUtils::getRewardItemsByStr("1,100|4,15", false);
    for (const RewardData& product : RewardUtils::getRewardProductsByStr("10001,1", false)) rewards.push_back(product);
    GUIManager::addPop<DailyTaskRewardPop>()->ShowRewardView(rewards);
}

// On the main board's order strip, with a reward waiting.
GALLERY(DailyTaskButton) {
    dailyTasks(3);
    EEvent::ins().Emit(EEventName::DailyTaskFinishCountChange);
}
