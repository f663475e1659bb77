#include "activities/creatorGet/screens/CreatorGetSidePanel.h"

#include "activities/tasks/TaskEventUtils.h"
#include "assets/ResourceLoader.h"
#include "board/screens/hud/BattleSidePop.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "framework/language/GWord.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/GLayer.h"
#include "shell/ui/GUIManager.h"

COMPONENT(CreatorGetSidePanel);

void CreatorGetSidePanel::onCreate() {
    GUIManager::AddCanvasRaycaster(node(), GLayer::TasksSidePanel);
}

// It lies above the dialogs, so that it shows over the board's own bars; a dialog that opens meanwhile (the quest's
// own, when its last task is done) would be hidden under it, and the dialog shows the same news.
void CreatorGetSidePanel::update() {
    if (GUIManager::popIsEmpty()) return;
    if (const Ref<BattleSidePop> notice = node()->getInParents<BattleSidePop>()) notice->node()->destroy();
}

void CreatorGetSidePanel::show(const TaskEventData& taskEventData) {
    needProductIcon->setSprite(ResourceLoader::GetTaskEventIcon(taskEventData.type));
    const cf_taskEvent* cfg = DataCfg::cf_taskEvents().find(taskEventData.id);
    if (!cfg) {
        Log::error("no find this taskEventData.id: {}", taskEventData.id);
        rewardObj->setActive(false);
        return;
    }
    if (const cfbt_reward* reward = DataCfg::cfbt_rewards().find(cfg->rewardId)) {
        if (progressTxt) progressTxt->setText("");
        const auto rewards = reward->getRewardDatas(false, false, true);
        rewardObj->setActive(!rewards.empty());
        if (!rewards.empty()) rewards.front().setIconAndNum(rewardIcon, rewardNum);
        return;
    }
    rewardObj->setActive(false);
    if (progressTxt) {
        progressTxt->setText(
            fmt::format("{}({}/{})", GWord::get(cfg->desc), taskEventData.nowCount, taskEventData.needCount));
    }
}
