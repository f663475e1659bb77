/*
 * Builds the row of tabs for the day's order tasks and shows the selected one's progress, reward
 * and claim below. Setup clones a tab for each configured task and one more for the final reward
 * if its row exists; a tab that is switched on reports its index to OnSelectedItem, which redraws
 * the lower part and scrolls the row. Claims go to DailyTaskManager, and the tabs listen for its
 * events to redraw themselves or take over the selection. Progress is not kept here but asked of
 * the manager at each redraw.
 */
#include "activities/tasks/screens/DailyTaskDialog.h"

#include "activities/tasks/DailyTaskManager.h"
#include "assets/ResourceLoader.h"
#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "enums/TaskEventType.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "platform/core/Routine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/analytics/LogEvent.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(DailyTaskItem);
COMPONENT(DailyTaskFinalReward);
COMPONENT(DailyTaskDialog);

namespace {

// Seconds between the choice of a tab and the scroll to it.
constexpr float scrollDelay = 0.06f;

DailyTaskManager& tasks() {
    return DailyTaskManager::ins();
}

// Null when the day's final reward id has no row, so callers test it before use.
const cfbt_reward* finalRewardRow() {
    return DataCfg::cfbt_rewards().find(tasks().GetOtherRewardId());
}

}  // namespace

void DailyTaskItem::onCreate() {
    _receivedObj->setActive(false);
    _completedObj->setActive(false);
    _lockedObj->setActive(false);
    _selectedToggle->onValueChanged.add({this, &DailyTaskItem::OnClickSelectedToggle});
    EEvent::ins().On(EEventName::DailyTaskFinishCountChange, {this, &DailyTaskItem::UpdateStateInfo});
    EEvent::ins().On(EEventName::DailyTaskReceivedReward, {this, &DailyTaskItem::OnReceiveReward});
}

void DailyTaskItem::start() {
    // Index 0 means that Init has not run, as on the templates; tasks count from 1.
    if (_taskIndex != 0 && tasks().GetCurrentShowIndex() == _taskIndex) _selectedToggle->setOn(true);
}

// Must name the same events and methods as onCreate: a listener added there needs its Off here.
void DailyTaskItem::onDestroy() {
    EEvent::ins().Off(EEventName::DailyTaskFinishCountChange, {this, &DailyTaskItem::UpdateStateInfo});
    EEvent::ins().Off(EEventName::DailyTaskReceivedReward, {this, &DailyTaskItem::OnReceiveReward});
}

void DailyTaskItem::Init(int taskIndex, Callback<int> selectedCallback) {
    _taskIndex = taskIndex;
    for (const Ref<Text>& text : {_textLockedIndex, _textUnlockedIndex, _textCompletedIndex}) {
        text->setText(std::to_string(taskIndex));
    }
    _selectedCallback = std::move(selectedCallback);
    UpdateStateInfo();
}

void DailyTaskItem::OnClickSelectedToggle(bool isOn) {
    // Being switched off is ignored, or the tab that loses the selection would report itself as
    // chosen.
    if (isOn) _selectedCallback(_taskIndex);
}

void DailyTaskItem::UpdateStateInfo() {
    if (_taskIndex == 0) return;
    // The bar links a tab to the task before it, which the first task does not have.
    _imageBar->parent()->setActive(_taskIndex != 1);
    const bool unlocked = tasks().IsUnlockedByTaskIndex(_taskIndex);
    const bool completed = tasks().IsCompletedByTaskIndex(_taskIndex);
    const bool taken = tasks().IsReceivedTaskReward(_taskIndex);
    _lockedObj->setActive(!unlocked);
    _imageBar->setActive(unlocked);
    _unlockedObj->setActive(unlocked && !completed);
    // Completion alone decides this mark, so a claimed task shows both it and the received one,
    // while the unlocked mark gives way as soon as the task is done.
    _completedObj->setActive(completed);
    _receivedObj->setActive(taken);
}

// The event names the claimed tab and the one to show. With (2, 3), tab 2 redraws its marks and
// tab 3 switches itself on.
void DailyTaskItem::OnReceiveReward(int taskIndex, int currentShowIndex) {
    if (_taskIndex == 0) return;
    if (taskIndex == _taskIndex) UpdateStateInfo();
    if (currentShowIndex == _taskIndex) _selectedToggle->setOn(true);
}

void DailyTaskFinalReward::onCreate() {
    _imageBar->setActive(false);
    _selectedToggle->onValueChanged.add({this, &DailyTaskFinalReward::OnClickSelectedToggle});
    EEvent::ins().On(EEventName::DailyTaskFinishCountChange, {this, &DailyTaskFinalReward::UpdateState});
    EEvent::ins().On(EEventName::DailyTaskReceivedReward, {this, &DailyTaskFinalReward::OnReceiveReward});
}

void DailyTaskFinalReward::onDestroy() {
    EEvent::ins().Off(EEventName::DailyTaskFinishCountChange, {this, &DailyTaskFinalReward::UpdateState});
    EEvent::ins().Off(EEventName::DailyTaskReceivedReward, {this, &DailyTaskFinalReward::OnReceiveReward});
}

void DailyTaskFinalReward::Init(const cfbt_reward& rewardConfig, int index, Callback<int> selectedCallback) {
    _rewardConfig = &rewardConfig;
    _taskIndex = index;
    _selectedCallback = std::move(selectedCallback);
    rewardConfig.setIcon(_imageRewardIcon, false, false);
    UpdateState();
}

void DailyTaskFinalReward::UpdateState() {
    if (_taskIndex == 0) return;
    const bool all = tasks().IsCompletedAllTask();
    const bool taken = tasks().IsReceivedOtherReward();
    // Lit only between the last task's completion and the claim; the bar stays on afterwards.
    _light->setActive(all && !taken);
    _imageBar->setActive(all);
    _imageReceived->setActive(taken);
}

void DailyTaskFinalReward::OnClickSelectedToggle(bool isOn) {
    if (isOn) _selectedCallback(_taskIndex);
}

// The final tab's index follows the last task's, so the same event can address either kind of tab
// without confusion.
void DailyTaskFinalReward::OnReceiveReward(int taskIndex, int currentShowIndex) {
    if (_taskIndex == 0) return;
    if (taskIndex == _taskIndex) UpdateState();
    if (currentShowIndex == _taskIndex) _selectedToggle->setOn(true);
}

void DailyTaskDialog::onCreate() {
    // These two are only templates for InitItems to clone. Their index stays 0, so the events'
    // handlers pass them by.
    _itemCell->setActive(false);
    _itemFinalReward->setActive(false);
    _buttonReceive->onClick.add({this, &DailyTaskDialog::OnClickButtonReceive});
    _closeButton->onClick.add({this, &DailyTaskDialog::close});
}

void DailyTaskDialog::setup() {
    LanguageExtend::SetLang(_textDayIndex, "DailyTaskDay", tasks().DayIndex());
    // Has to come before the selection below, which needs _finalIndex to tell a task from the
    // final reward and _itemsCount to scroll.
    InitItems();
    LogEvent::ins().Day_Task_Open(tasks().DayIndex());
    OnSelectedItem(tasks().GetCurrentShowIndex());
}

void DailyTaskDialog::InitItems() {
    _itemsCount = 0;
    for (const auto& [key, task] : tasks().CurrentConfigsByDayIndex()) {
        const Ref<DailyTaskItem> item = _itemCell->node()->clone(_itemParent)->get<DailyTaskItem>();
        item->setActive(true);
        item->Init(task.TaskIndex, {this, &DailyTaskDialog::OnSelectedItem});
        ++_itemsCount;
    }
    // Without its row there is no final tab, and the last task's tab stays a task.
    _finalIndex = 0;
    if (const cfbt_reward* row = finalRewardRow()) {
        const Ref<DailyTaskFinalReward> item =
            _itemFinalReward->node()->clone(_itemParent)->get<DailyTaskFinalReward>();
        item->setActive(true);
        // One past the last task: with five tasks the final tab is 6, and _itemsCount becomes 6 as
        // well if all five have a tab.
        _finalIndex = tasks().TaskCount() + 1;
        ++_itemsCount;
        item->Init(*row, _finalIndex, {this, &DailyTaskDialog::OnSelectedItem});
    }
}

bool DailyTaskDialog::isFinalSelected() const {
    // The test against 0 matters while there is no final tab: before the first selection both
    // indices are 0 and would otherwise match.
    return _finalIndex != 0 && _currentSelectedTaskIndex == _finalIndex;
}

void DailyTaskDialog::OnSelectedItem(int taskIndex) {
    // With no final tab, a day whose tasks are all done shows its last task.
    if (_finalIndex == 0 && taskIndex > tasks().TaskCount()) taskIndex = tasks().TaskCount();
    // Stores the new index and compares the old one. Choosing the selected tab again ends here, so
    // a tab that switches itself on after setup has already chosen it causes no second redraw or
    // scroll.
    if (std::exchange(_currentSelectedTaskIndex, taskIndex) == taskIndex) return;
    UpdateCurrentTaskInfo();
    startRoutine(SetCurrentPosition(taskIndex));
}

Routine DailyTaskDialog::SetCurrentPosition(int taskIndex) {
    co_await seconds(scrollDelay);
    // The first tab scrolls to the start, the others to their share of the row: of six tabs, the
    // third goes to 0.5 and the sixth to 1. An empty row would divide by zero.
    const float place = taskIndex <= 1 || _itemsCount == 0 ? 0.f : static_cast<float>(taskIndex) / _itemsCount;
    _scrollbar->setProgress(std::min(place, 1.f));
}

// Redraws the lower part for the selected tab. It is called directly after a claim too, because
// OnSelectedItem does nothing when the index stays the same.
void DailyTaskDialog::UpdateCurrentTaskInfo() {
    const int selected = _currentSelectedTaskIndex;
    _imageTaskIcon->setActive(!isFinalSelected());
    if (isFinalSelected()) {
        const bool all = tasks().IsCompletedAllTask();
        const bool taken = tasks().IsReceivedOtherReward();
        // An unfinished goal shows the button that cannot claim, a finished one the claim button,
        // and a claimed one neither, only the "claimed" state.
        _buttonReceive->setActive(all && !taken);
        _buttonCantReceive->setActive(!all);
        LanguageExtend::SetLang(_textDesc, all ? GWord::CompletedAllOrderTask() : GWord::NotCompletedAllOrderTask());
        // The final reward has no count of its own, so the one left by a task's tab is cleared.
        _textTaskCount->setText("");
        if (const cfbt_reward* row = finalRewardRow())
            row->setIconAndNum(_imageRewardIcon, _textRewardCount, false, false);
        self().setState("claimed", taken);
        return;
    }

    const bool taken = tasks().IsReceivedTaskReward(selected);
    const bool completed = tasks().IsCompletedByTaskIndex(selected);
    _buttonReceive->setActive(completed && !taken);
    _buttonCantReceive->setActive(!completed);
    // Set in both branches, since the state belongs to the whole dialog and would otherwise carry
    // over from the tab shown before.
    self().setState("claimed", taken);
    for (const auto& [key, task] : tasks().CurrentConfigsByDayIndex()) {
        // Tasks are matched by their TaskIndex, not by the key of the collection.
        if (task.TaskIndex != selected) continue;
        LanguageExtend::SetLang(_textDesc, DailyTaskManager::GetTaskDesc(task.TaskType));
        _textTaskCount->setText(fmt::format("{}/{}", tasks().GetCompletedCountByConfig(task), task.TaskCount));
        _imageTaskIcon->setSprite(ResourceLoader::GetTaskEventIcon(TaskEventType::FinishOrder));
        _imageTaskIcon->setNativeSize();
        if (const cfbt_reward* row = DataCfg::cfbt_rewards().find(task.RewardId)) {
            row->setIconAndNum(_imageRewardIcon, _textRewardCount, false, false);
        }
    }
    TeacherManager::ins().checkSpecial(TeacherType::Special_DayTaskReceiveReward, _buttonReceive->node());
}

void DailyTaskDialog::OnClickButtonReceive() {
    const int selected = _currentSelectedTaskIndex;
    if (!isFinalSelected()) {
        if (!tasks().IsCompletedByTaskIndex(selected)) return;
        TeacherManager::ins().finishSpecial(TeacherType::Special_DayTaskReceiveReward);
        // The callback carries no index: it redraws whichever tab is selected when it runs, which
        // may no longer be the claimed one.
        tasks().TryReceiveTaskReward(selected, {this, &DailyTaskDialog::UpdateCurrentTaskInfo});
        return;
    }
    const cfbt_reward* row = finalRewardRow();
    // The conditions are asked again at the click rather than read from the button, and without a
    // row there is nothing to pay.
    if (!tasks().IsCompletedAllTask() || tasks().IsReceivedOtherReward() || !row) return;
    tasks().ReceiveOtherReward(row);
    UpdateCurrentTaskInfo();
}
