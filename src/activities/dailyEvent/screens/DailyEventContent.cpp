/*
 * Shows the board's daily event as an entry of its order strip and keeps it in step with the
 * event's manager. Nearly all changes pass through a full refresh, which reads the manager's
 * record, decides whether the entry is shown, and then adds it to the strip or takes it out. The
 * countdown started there leads back to another refresh when the event's time is up.
 */
#include "activities/dailyEvent/screens/DailyEventContent.h"

#include "activities/dailyEvent/DailyEventManager.h"
#include "activities/dailyEvent/DailyEventUtils.h"
#include "activities/dailyEvent/screens/DailyEventPanel.h"
#include "board/live/GBattle.h"
#include "board/views/ViewProductOperate.h"
#include "config/rows/ActivityRows.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtilsScene.h"
#include "framework/widgets/CustomGrid.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/GUIManager.h"

COMPONENT(DailyEventContent);

namespace {
constexpr float growSeconds = 0.65f;
}  // namespace

void DailyEventContent::init() {
    // A repeated init lets the next refresh insert the entry and grow it again, while the handlers
    // stay added once.
    isAddGrid = false;
    if (!std::exchange(isWired, true)) {
        normalBtn->onClick.add({this, &DailyEventContent::openPanel});
        specialBtn->onClick.add({this, &DailyEventContent::openPanel});
        battle->dailyEventManager()->OnNewEventStart.add({this, &DailyEventContent::refresh});
        battle->dailyEventManager()->OnEventChanged.add({this, &DailyEventContent::OnEventChanged});
    }
    refresh();
}

void DailyEventContent::openPanel() {
    if (!GTimeServer::CheckServerTime()) return;
    battle->viewProductOperate()->clearBackProduct();
    GUIManager::addPop<DailyEventPanel>({this, &DailyEventContent::refresh})->show(battle->dailyEventManager());
}

void DailyEventContent::refresh() {
    if (!battle) return;
    const Ref<DailyEventManager> manager = battle->dailyEventManager();
    const auto event = manager->record();
    // An id of 0 stands for no event, and a claimed final reward hides the entry even while time
    // is left.
    const bool shown = GTimeServer::IsServerTime() && manager->isOpen() && event->id != 0 && !event->isFinallyRewardGot;
    setActive(shown);
    normalBtn->setActive(event->type != DailyEventType::Special);
    specialBtn->setActive(event->type == DailyEventType::Special);
    red->setActive(manager->checkRed());
    if (shown) {
        addToOrderContent();
    } else if (isAddGrid) {
        battle->orderGrid()->removeItem(gridItem);
        isAddGrid = false;
    }
    proImage->setFillAmount(manager->progress());
    proTxt->setText(fmt::format("{} / {}", event->claimedCount(), event->taskEventKeys.size()));
    if (const cf_dailyEventLib* cfg = DailyEventUtils::getConfigById(battle->battleType(), event->id)) {
        LanguageExtend::SetLKey(nameTxt, cfg->name);
    }
    // The old countdown goes first, or it could still report the end of an event already replaced
    // or hidden.
    tw.kill();
    if (shown) tw = GUtils::CDTimerByTimeStamp(timeTxt, event->timestamp, {this, &DailyEventContent::onTimeUp});
}

void DailyEventContent::onTimeUp() {
    GUIManager::findRemovePop<DailyEventPanel>();
    // The manager moves on before the entry is redrawn, so that the entry reads the new record and
    // not the ended one.
    battle->dailyEventManager()->refresh(false);
    refresh();
}

void DailyEventContent::addToOrderContent() {
    // Refreshes while the entry is already in the strip stop here, so it neither grows again nor
    // is inserted twice.
    if (std::exchange(isAddGrid, true)) return;
    tween::killAll(bg);
    bg->setScale(0);
    tween::scale(bg, 1, growSeconds).ease(Ease::OutBack);
    battle->orderGrid()->insertItem(gridItem, 0);
}

// Changes the red dot alone; a finished task lights it without asking the manager.
void DailyEventContent::OnEventChanged(bool isFinish) {
    red->setActive(isFinish || battle->dailyEventManager()->checkRed());
}

void DailyEventContent::onDestroy() {
    tw.kill();
    if (bg) tween::killAll(bg);
}
