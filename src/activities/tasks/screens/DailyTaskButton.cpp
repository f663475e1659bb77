#include "activities/tasks/screens/DailyTaskButton.h"

#include "activities/tasks/DailyTaskManager.h"
#include "activities/tasks/screens/DailyTaskDialog.h"
#include "board/live/GBattle.h"
#include "board/screens/hud/WordFly.h"
#include "config/cf_const.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/widgets/CustomGrid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(DailyTaskButton);

namespace {
constexpr EEventName refreshEvents[] = {EEventName::DailyTaskEnterNewDay, EEventName::DailyTaskFinishCountChange,
                                        EEventName::LoginOrDeleteAccount};
// How far below the day's text the notice starts, in world units.
constexpr float noticeDrop = 1;
// Behind the orders' cells.
constexpr int lockedSort = 100;
}  // namespace

// The template leaves the card shown, so that it starts and finds the board it stands on.
void DailyTaskButton::start() {
    readySort = self().get<CustomGridItem>()->fixationSort;
    setHolder(self().getInParents<GBattle>());
    setActive(false);
    if (!battle || !battle->isMain()) return;
    btn->onClick.add({this, &DailyTaskButton::OnClick});
    for (const EEventName key : refreshEvents) EEvent::ins().On(key, {this, &DailyTaskButton::refresh});
    EEvent::ins().On(EEventName::DailyTaskReceivedReward, {this, &DailyTaskButton::onReceived});
    // A day that the main board reached while the tasks were locked, or that has moved on, is taken up here too.
    DailyTaskManager::ins().RefreshData();
    refresh();
}

// Before the tasks' first order day the card stands locked, with the day they start, behind the customers, whom a
// feature that is not yet open must not push off the counter.
void DailyTaskButton::refresh() {
    const bool isLocked = !isReady();
    const Ref<CustomGridItem> cell = self().get<CustomGridItem>();
    if (const int sort = isLocked ? lockedSort : readySort; cell->fixationSort != sort) {
        leaveStrip(true);
        cell->fixationSort = sort;
    }
    enterStrip();
    self().setState("locked", isLocked);
    if (isLocked) LanguageExtend::SetLang(dayIndex, "DailyTaskUnlockDay", cf_const::values().dailyTaskStartDay);
    RefreshRedDot();
}

void DailyTaskButton::onDestroy() {
    for (const EEventName key : refreshEvents) EEvent::ins().Off(key, {this, &DailyTaskButton::refresh});
    EEvent::ins().Off(EEventName::DailyTaskReceivedReward, {this, &DailyTaskButton::onReceived});
}

bool DailyTaskButton::isReady() {
    DailyTaskManager& tasks = DailyTaskManager::ins();
    return tasks.IsUnlockedActivity() && tasks.DayIndex() >= cf_const::values().dailyTaskStartDay;
}

void DailyTaskButton::RefreshRedDot() {
    const bool waiting = isReady() && DailyTaskManager::ins().CanReceiveTaskReward();
    redDot->setActive(waiting);
    if (waiting) TeacherManager::ins().checkSpecial(TeacherType::Special_DayTaskClick, btn->node());
}

void DailyTaskButton::onReceived(int, int) {
    RefreshRedDot();
}

void DailyTaskButton::OnClick() {
    DailyTaskManager::ins().RefreshData();
    if (!isReady()) return WordFly::ShowDayTaskNotUnlock(dayIndex->node()->worldPosition() - Vec2{0, noticeDrop});
    GUIManager::addPop<DailyTaskDialog>();
    TeacherManager::ins().finishSpecial(TeacherType::Special_DayTaskClick);
}
