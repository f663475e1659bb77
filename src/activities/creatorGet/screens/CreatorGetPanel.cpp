/*
 * Draws the running quest as task rows, a progress bar and a final reward, and hands claims to the
 * manager. The call to show must come before the dialog opens, since canPop and setup read the
 * manager it stores. After that a counter change redraws rows and bar, while a claim made in a row
 * refreshes the bar alone. The quest record is asked of the manager at each use and not kept.
 */
#include "activities/creatorGet/screens/CreatorGetPanel.h"

#include "activities/creatorGet/CreatorGetManager.h"
#include "activities/creatorGet/CreatorGetUtils.h"
#include "activities/tasks/TaskEventManager.h"
#include "activities/tasks/TaskEventUtils.h"
#include "activities/tasks/screens/TaskEventDataItem.h"
#include "board/live/GBattle.h"
#include "board/screens/info/ProductMergeInfo.h"
#include "board/views/ViewProductOperate.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "framework/language/LanguageExtend.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/ui/GUIManager.h"

COMPONENT(CreatorGetPanel);

namespace {
constexpr const char* rowName = "_copyCell";
}  // namespace

void CreatorGetPanel::show(CreatorGetManager* creatorGetManager) {
    manager = creatorGetManager;
}

bool CreatorGetPanel::canPop() {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    return manager && board && board->battleType() == BattleType::battle && BasePop::canPop();
}

void CreatorGetPanel::setup() {
    manager->setAutoPop();
    getRewardBtn->onClick.add({this, &CreatorGetPanel::getRewardClick});
    closeBtn->onClick.add({this, &CreatorGetPanel::close});
    if (okBtn) okBtn->onClick.add({this, &CreatorGetPanel::close});
    // The open list follows its counters.
    TaskEventManager::ins().OnChangedTaskEvent.add({this, &CreatorGetPanel::OnChangedTaskEvent});
    drawRows();

    const auto quest = manager->record();
    // An id that is not in the table yields its first row, so null here means an empty table.
    if (const cf_creatorGet* cfg = CreatorGetUtils::getConfigById(quest->id)) {
        LanguageExtend::SetLKey(titleTxt, cfg->name);
        if (descTxt) LanguageExtend::SetLKey(descTxt, cfg->desc);
    }
    LogEvent::ins().Output_Get_Click(quest->id);
    refreshPro();

    rewardCfg = DataCfg::cfbt_rewards().find(quest->finallyRewardId);
    // Comes after the rows and the bar are drawn, so that a missing reward row still leaves a
    // usable task list.
    if (!rewardCfg) return Log::error("no this reward id: {}", quest->finallyRewardId);
    rewardDatas = rewardCfg->getRewardDatas(false, false, true);
    rewardInfoBtn->setActive(false);
    if (!rewardDatas.empty()) {
        const RewardData first = rewardDatas.front();
        first.setIconAndNum(rewardIcon, rewardNum);
        // Only an item has a merge chain to show.
        if (first.type == RewardType::Product) {
            rewardInfoBtn->setActive(true);
            // The click comes after setup has returned, so the lambda copies the id instead of
            // referring to the local reward.
            rewardInfoBtn->onClick.add(
                {this, [id = first.id] { GUIManager::addPop<ProductMergeInfo>()->show(id, false); }});
        }
    }
    if (const Ref<GBattle> board = GBattle::ActiveBattle()) board->viewProductOperate()->clearBackProduct();
}

void CreatorGetPanel::onDestroy() {
    TaskEventManager::ins().OnChangedTaskEvent.remove({this, &CreatorGetPanel::OnChangedTaskEvent});
}

void CreatorGetPanel::OnChangedTaskEvent(TaskEventName name, const std::string&,
                                         const std::shared_ptr<TaskEventData>&) {
    // Counters of other activities arrive on the same signal, and a dialog that is closing is not
    // redrawn.
    if (name != TaskEventName::CreatorGet || !manager || isClosing) return;
    drawRows();
    refreshPro();
}

void CreatorGetPanel::drawRows() {
    // A template without the list stops here. The isDrawing flag stops a nested call: a counter
    // change raised while rows are being built would come back through OnChangedTaskEvent and
    // start a second list inside the first.
    if (!itemContent || !item || isDrawing) return;
    isDrawing = true;
    item->setActive(false);
    // Only the copies of an earlier draw go, known by their name; any other child stays.
    for (const Ref<Node>& child : itemContent->children()) {
        if (child->name() == rowName) child->destroy();
    }
    for (const auto& record :
         TaskEventUtils::getSortDatas(TaskEventName::CreatorGet, manager->record()->taskEventKeys.keys())) {
        const Ref<Node> row = item->node()->clone(itemContent);
        row->setName(rowName);
        row->setActive(true);
        row->get<TaskEventDataItem>()->show(record, claimCall());
    }
    isDrawing = false;
}

void CreatorGetPanel::refreshPro() {
    const auto quest = manager->record();
    const int tasks = static_cast<int>(quest->taskEventKeys.size());
    const float progress = manager->progress();
    pro->setValue(progress);
    proTxt->setText(fmt::format("{} / {}", quest->taskEventRewardGot.size(), tasks));
    // With 3 of 4 tasks claimed the text reads "3 / 4", the bar stands at 0.75 and the button is
    // off. At 4 of 4 the button turns on, until the final reward is booked.
    const bool claimable = !quest->isFinallyRewardGot && tasks > 0 && progress >= 1.f;
    getRewardBtn->setInteractable(claimable);
    canGetRewardObj->setActive(claimable);
    if (getBtnBreatheAnim) getBtnBreatheAnim->setActive(claimable);
}

void CreatorGetPanel::gotCall(std::shared_ptr<TaskEventData> eventData) {
    manager->claimTask(eventData);
    refreshPro();
}

// Held by the manager, so that a claim whose reward arrives after the dialog has gone is still booked.
Callback<std::shared_ptr<TaskEventData>> CreatorGetPanel::claimCall() {
    // Both are copied into the callback, because the dialog may be gone when it runs. The
    // reference then tests false and the owner books the claim directly, with no bar left to
    // refresh.
    const Ref<CreatorGetPanel> panel = this;
    CreatorGetManager* owner = manager;
    return {owner, [owner, panel](std::shared_ptr<TaskEventData> eventData) {
                if (panel) return panel->gotCall(std::move(eventData));
                owner->claimTask(eventData);
            }};
}

// The dialog closes, and the quest's rule claims the final reward; the next quest may open.
void CreatorGetPanel::getRewardClick() {
    // Tested before closing, so that a tap that comes too early leaves the dialog open.
    if (!manager->canClaimFinalReward()) return;
    // Copied before the close, so that the claim does not reach through a dialog that is going
    // away.
    CreatorGetManager* owner = manager;
    close();
    owner->claimFinalReward();
}
