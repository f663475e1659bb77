#include "activities/dailyEvent/screens/DailyEventPanel.h"

#include "activities/dailyEvent/DailyEventManager.h"
#include "activities/dailyEvent/DailyEventUtils.h"
#include "activities/tasks/TaskEventManager.h"
#include "activities/tasks/TaskEventUtils.h"
#include "activities/tasks/screens/TaskEventDataItem.h"
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "framework/language/LanguageExtend.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"

COMPONENT(DailyEventPanel);

namespace {
constexpr const char* rowName = "_copyCell";
}  // namespace

bool DailyEventPanel::canPop() {
    return static_cast<bool>(manager) && BasePop::canPop();
}

void DailyEventPanel::show(const Ref<DailyEventManager>& eventManager) {
    manager = eventManager;
    if (isSetUp) draw();
}

void DailyEventPanel::setup() {
    isSetUp = true;
    item->setActive(false);
    getRewardBtn->onClick.add({this, &DailyEventPanel::getRewardClick});
    closeBtn->onClick.add({this, &DailyEventPanel::close});
    TaskEventManager::ins().OnChangedTaskEvent.add({this, &DailyEventPanel::OnChangedTaskEvent});
    draw();
}

void DailyEventPanel::onDestroy() {
    tw.kill();
    TaskEventManager::ins().OnChangedTaskEvent.remove({this, &DailyEventPanel::OnChangedTaskEvent});
}

void DailyEventPanel::OnChangedTaskEvent(TaskEventName name, const std::string&,
                                         const std::shared_ptr<TaskEventData>&) {
    if (name == TaskEventName::DailyEvent && manager) show(manager);
}

// A task without a reward books itself while its row is drawn, which must not draw the list again inside.
void DailyEventPanel::draw() {
    if (!manager || isDrawing) return;
    isDrawing = true;
    const auto event = manager->record();
    LogEvent::ins().Event_Task_Open(event->type);

    for (const Ref<Node>& child : itemContent->children()) {
        if (child->name() == rowName) child->destroy();
    }
    for (const auto& record : TaskEventUtils::getSortDatas(TaskEventName::DailyEvent, event->taskEventKeys.keys())) {
        const Ref<Node> row = item->node()->clone(itemContent);
        row->setName(rowName);
        row->setActive(true);
        row->get<TaskEventDataItem>()->show(record, claimCall());
    }
    if (const cf_dailyEventLib* cfg = DailyEventUtils::getConfigById(manager->battle->battleType(), event->id)) {
        LanguageExtend::SetLKey(nameTxt, cfg->name);
        LanguageExtend::SetLKey(titleTxt, cfg->desc);
    }
    refreshPro();
    isDrawing = false;

    rewardCfg = DataCfg::cfbt_rewards().find(event->finallyRewardId);
    if (!rewardCfg) return Log::error("no this reward id: {}", event->finallyRewardId);
    rewardDatas = rewardCfg->getRewardDatas(false, false, true);
    if (!rewardDatas.empty()) rewardDatas.front().setIconAndNum(rewardIcon, rewardNum);
    tw.kill();
    tw = GUtils::CDTimerByTimeStamp(timeTxt, event->timestamp, {this, &DailyEventPanel::close});
}

void DailyEventPanel::refreshPro() {
    const auto event = manager->record();
    const int tasks = static_cast<int>(event->taskEventKeys.size());
    const float progress = manager->progress();
    pro->setValue(progress);
    proTxt->setText(fmt::format("{} / {}", event->claimedCount(), tasks));
    const bool claimable = !event->isFinallyRewardGot && tasks > 0 && progress >= 1.f;
    canGetObj->setActive(claimable);
    getRewardBtn->setActive(claimable);
    if (getBtnBreatheAnim) getBtnBreatheAnim->setActive(claimable);
    self().setState("done", event->isFinallyRewardGot);
}

void DailyEventPanel::gotCall(std::shared_ptr<TaskEventData> eventData) {
    if (!manager) return;
    manager->claimTask(eventData);
    if (!isDrawing) refreshPro();
}

// Held by the manager, so that a claim whose reward arrives after the dialog has gone is still booked.
TaskEventDataItem::GotCall DailyEventPanel::claimCall() {
    const Ref<DailyEventPanel> panel = this;
    const Ref<DailyEventManager> owner = manager;
    return {owner, [owner, panel](std::shared_ptr<TaskEventData> eventData) {
                if (panel) return panel->gotCall(std::move(eventData));
                owner->claimTask(eventData);
            }};
}

// The dialog closes, and the event's rule claims the final reward.
void DailyEventPanel::getRewardClick() {
    if (!manager || !manager->canClaimFinalReward()) return;
    const Ref<DailyEventManager> owner = manager;
    close();
    owner->claimFinalReward();
}
