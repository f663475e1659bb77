/*
 * Brings the daily tasks, the daily event and the generator quest to a chosen state on the main
 * board and opens their screens over it. The helpers dailyTasks, dailyEvent and quest write level,
 * day and counters straight into the shared data and managers, and the entries then change what
 * they need and show the panel. Order matters: the level is set before a manager refreshes, and
 * the counters after it, for the tasks that the refresh has left in the record. Where no panel is
 * opened, an event, a refresh or the manager's own call brings the change to the board.
 */
#include "activities/creatorGet/CreatorGetManager.h"
#include "activities/creatorGet/screens/CreatorGetPanel.h"
#include "activities/creatorGet/screens/CreatorGetSidePanel.h"
#include "activities/dailyEvent/DailyEventManager.h"
#include "activities/dailyEvent/screens/DailyEventContent.h"
#include "activities/dailyEvent/screens/DailyEventPanel.h"
#include "activities/tasks/DailyTaskManager.h"
#include "activities/tasks/TaskEventManager.h"
#include "activities/tasks/screens/DailyTaskDialog.h"
#include "activities/tasks/screens/DailyTaskRewardPop.h"
#include "board/live/GBattle.h"
#include "board/live/LayerBattle.h"
#include "board/screens/hud/BattleSidePop.h"
#include "data/DB.h"
#include "data/modules/activities/DailyTask.h"
#include "data/modules/board/Order.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/events/EEvent.h"
#include "lab/gallery/Gallery.h"
#include "shell/topbar/TopBar.h"
#include "shell/ui/GUIManager.h"

namespace {

// The day that dailyTasks gives the main board; the locked button's entry uses day 1 instead.
constexpr int taskDay = 12;
constexpr int eventLevel = 15;

// A day of four tasks on the main board, with `served` orders counted.
void dailyTasks(int served) {
    DB::Order().Day.Set(BattleType::battle, taskDay);
    TopBar::setDay();
    DailyTaskManager::ins().EndedCurrentDay();
    // Written last, so that nothing the manager does on ending the day can change the count that
    // the entry asked for.
    DB::DailyTask().CompletedTaskCount = served;
}

// The dialogs that the level brings along (the order race opens with the daily event) would cover the screen shown.
void closeLevelPops(HeadlessGame& game) {
    // The wait lets dialogs that are still on their way come up, as the loop sees only those
    // already open. No frame passes inside the loop, so it relies on ForceClose taking the layer
    // off the list at once; it goes from the topmost down.
    game.wait(0.5);
    while (!GUIManager::popIsEmpty()) GUIManager::popLayers().back()->ForceClose();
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
    // Items and products are read by separate calls, but the pop takes a single list, so the
    // products are added behind the items.
    for (const RewardData& product : RewardUtils::getRewardProductsByStr("10001,1", false)) rewards.push_back(product);
    GUIManager::addPop<DailyTaskRewardPop>()->ShowRewardView(rewards);
}

// On the main board's order strip, with a reward waiting.
GALLERY(DailyTaskButton) {
    dailyTasks(3);
    // The count was written straight into the data, so the event is sent by hand to tell those who
    // listen for a change of it.
    EEvent::ins().Emit(EEventName::DailyTaskFinishCountChange);
}

// Before the tasks' first order day.
GALLERY(DailyTaskButtonLocked) {
    DB::Order().Day.Set(BattleType::battle, 1);
    EEvent::ins().Emit(EEventName::DailyTaskEnterNewDay);
}

namespace {

// The main board's daily event, started afresh, with its first task half done and its second claimable.
Ref<DailyEventManager> dailyEvent(HeadlessGame& game) {
    // Before the refresh below, so that the manager starts the event for a player of this level.
    DB::User().Level = eventLevel;
    const Ref<DailyEventManager> manager = LayerBattle::battle()->dailyEventManager();
    manager->refresh(true);
    // The event's own queued panel is dropped before closeLevelPops lets half a second pass, in
    // which it could otherwise open; the entries open the panel themselves.
    GUIManager::findRemoveAutoPop<DailyEventPanel>();
    closeLevelPops(game);
    const auto keys = manager->record()->taskEventKeys.keys();
    TaskEventManager& counters = TaskEventManager::ins();
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto counter = counters.getData(TaskEventName::DailyEvent, keys[i]);
        // Only the second counter is filled. The others get half in whole numbers, rounded down: a
        // need of 5 gives 2, and a need of 1 gives 0.
        counters.setData(TaskEventName::DailyEvent, keys[i], i == 1 ? counter->needCount : counter->needCount / 2,
                         false);
    }
    // The strip's content is already on the board, so it is made to read the counters again after
    // they were changed.
    LayerBattle::battle()->dailyEventContent()->refresh();
    return manager;
}

}  // namespace

GALLERY(DailyEventPanel) {
    const Ref<DailyEventManager> manager = dailyEvent(game);
    GUIManager::addPop<DailyEventPanel>()->show(manager);
}

GALLERY(TaskEventDataItem) {
    const Ref<DailyEventManager> manager = dailyEvent(game);
    for (const std::string& key : manager->record()->taskEventKeys.keys()) {
        // Replaces the half and full counts that dailyEvent has just set, so that all the tasks
        // stand at the same high count.
        TaskEventManager::ins().setData(TaskEventName::DailyEvent, key, 99, false);
    }
    GUIManager::addPop<DailyEventPanel>()->show(manager);
}

// The first task claimed: its check stands alone, where the others have their button.
GALLERY(TaskEventDataItemClaimed) {
    const Ref<DailyEventManager> manager = dailyEvent(game);
    const std::string first = manager->record()->taskEventKeys.keys().front();
    // A claim is kept in two places, on the task's counter and in the event's list of rewards got.
    // Both are written here, before the panel opens, so that they agree whichever one a row reads.
    TaskEventManager::ins().setGotReward(TaskEventName::DailyEvent, first);
    manager->record()->taskEventRewardGot.push_back(first);
    GUIManager::addPop<DailyEventPanel>()->show(manager);
}

GALLERY(DailyEventContent) {
    dailyEvent(game);
}

// The banner raises the strip; the card must stay clear of the offers above it.
GALLERY(DailyEventContentBanner) {
    dailyEvent(game);
    *Ads::BannerStartLevel = 1;
    // The banner's start level has just been lowered to 1, so the event's level of 15 is well past
    // it when the banner is asked for. The event after it has the side of the board laid out anew
    // with the banner there.
    Ads::bannerShow();
    EEvent::ins().Emit(EEventName::BattleSideRefresh);
}

namespace {

constexpr int questLevel = 16;

// The first generator quest, open, with its first task claimable.
CreatorGetManager& quest(HeadlessGame& game) {
    DB::User().Level = questLevel;
    CreatorGetManager& manager = CreatorGetManager::ins();
    manager.refresh();
    closeLevelPops(game);
    GUIManager::findRemoveAutoPop<CreatorGetPanel>();
    const auto keys = manager.record()->taskEventKeys.keys();
    // With no tasks in the record there is no first counter to fill, and the manager is returned
    // as it is.
    if (!keys.empty()) {
        const auto first = TaskEventManager::ins().getData(TaskEventName::CreatorGet, keys.front());
        // Filled to exactly what the task needs: a need of 8 is set to 8. The other tasks keep the
        // counts that the refresh left them.
        TaskEventManager::ins().setData(TaskEventName::CreatorGet, keys.front(), first->needCount, false);
    }
    return manager;
}

}  // namespace

GALLERY(CreatorGetPanel) {
    CreatorGetManager& manager = quest(game);
    GUIManager::addPop<CreatorGetPanel>()->show(&manager);
}

GALLERY(CreatorGetPanelPreview) {
    CreatorGetManager& manager = quest(game);
    // The same panel class on another template, named by its path, because the type alone would
    // not tell the two apart.
    GUIManager::addPopByName<CreatorGetPanel>("Prefabs/CreatorGetPrePanel")->show(&manager);
}

GALLERY(CreatorGetButton) {
    quest(game).OnNewEventStart();
}

GALLERY(CreatorGetSidePanel) {
    CreatorGetManager& manager = quest(game);
    // quest lets an empty record through, but this entry needs a task to show: at(0) throws when
    // there is none, where front() would be undefined.
    const auto key = manager.record()->taskEventKeys.keys().at(0);
    const Ref<BattleSidePop> notice =
        BattleSidePop::show(BattleSidePopType::CreatorGet, LayerBattle::battle()->rootTrans());
    notice->panel->getInChildren<CreatorGetSidePanel>()->show(
        *TaskEventManager::ins().getData(TaskEventName::CreatorGet, key));
    game.wait(0.3);
}
