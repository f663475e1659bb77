#include "activities/dailyEvent/DailyEventContent.h"
#include "activities/dailyEvent/DailyEventManager.h"
#include "activities/dailyEvent/screens/DailyEventPanel.h"
#include "activities/tasks/DailyTaskManager.h"
#include "activities/tasks/TaskEventManager.h"
#include "activities/tasks/screens/DailyTaskDialog.h"
#include "activities/tasks/screens/DailyTaskRewardPop.h"
#include "board/live/GBattle.h"
#include "board/live/LayerBattle.h"
#include "data/DB.h"
#include "data/modules/activities/DailyTask.h"
#include "data/modules/board/Order.h"
#include "data/player/User.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/events/EEvent.h"
#include "lab/gallery/Gallery.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr int taskDay = 12;
constexpr int eventLevel = 15;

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

namespace {

// The main board's daily event, started afresh, with its first task half done and its second claimable.
Ref<DailyEventManager> dailyEvent() {
    DB::User().Level = eventLevel;
    const Ref<DailyEventManager> manager = LayerBattle::battle()->dailyEventManager;
    manager->refresh(true);
    GUIManager::findRemoveAutoPop<DailyEventPanel>();
    GUIManager::findRemovePop<DailyEventPanel>();
    const auto keys = manager->record()->taskEventKeys.keys();
    TaskEventManager& counters = TaskEventManager::ins();
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto counter = counters.getData(TaskEventName::DailyEvent, keys[i]);
        counters.setData(TaskEventName::DailyEvent, keys[i], i == 1 ? counter->needCount : counter->needCount / 2,
                         false);
    }
    LayerBattle::battle()->dailyEventContent->refresh();
    return manager;
}

}  // namespace

GALLERY(DailyEventPanel) {
    GUIManager::addPop<DailyEventPanel>()->show(dailyEvent());
}

GALLERY(TaskEventDataItem) {
    const Ref<DailyEventManager> manager = dailyEvent();
    for (const std::string& key : manager->record()->taskEventKeys.keys()) {
        TaskEventManager::ins().setData(TaskEventName::DailyEvent, key, 99, false);
    }
    GUIManager::addPop<DailyEventPanel>()->show(manager);
}

GALLERY(DailyEventContent) {
    dailyEvent();
}
