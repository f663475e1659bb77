/*
 * Shows one task's goal, progress and reward, and passes a claim on to the owner through a
 * callback. The show method fills the cell from the record and its config row and works out the
 * flags, from which setGotState sets the tags and the button. The cell never marks the record
 * claimed itself: after a click it calls the owner and reads isGotReward back from the shared
 * record, which is how the owner's answer arrives.
 */
#include "activities/tasks/screens/TaskEventDataItem.h"

#include "activities/tasks/TaskEventUtils.h"
#include "assets/ResourceLoader.h"
#include "assets/textures/TextureLoader.h"
#include "board/screens/info/ProductMergeInfo.h"
#include "config/DataCfg.h"
#include "config/rows/ActivityRows.h"
#include "config/rows/RewardRows.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/ui/GUIManager.h"

COMPONENT(TaskEventDataItem);

void TaskEventDataItem::onCreate() {
    getRewardBtn->onClick.add({this, &TaskEventDataItem::getRewardClick});
}

// The owner may draw its list again as it claims, so the record is held apart.
void TaskEventDataItem::getRewardClick() {
    if (!canGetReward || !rewardCfg || data->isGotReward) return;
    const std::shared_ptr<TaskEventData> record = data;
    gotCall(record);
    // The owner did not take it: the task is not its own, or is claimed already.
    if (!record->isGotReward) return;
    canGetReward = false;
    gotReward = true;
    setGotState();
}

void TaskEventDataItem::show(std::shared_ptr<TaskEventData> record, GotCall call) {
    data = std::move(record);
    gotCall = std::move(call);
    gotReward = data->isGotReward;
    cfg = TaskEventUtils::getConfigById(data->id);
    if (!cfg) return;

    rewardCfg = DataCfg::cfbt_rewards().find(cfg->rewardId);
    hasReward = rewardCfg != nullptr;
    rewardObj->setActive(hasReward);
    // Stays hidden unless the first reward turns out to be a product.
    rewardInfoBtn->setActive(false);
    if (hasReward) {
        const std::vector<RewardData> rewardDatas = rewardCfg->getRewardDatas(false, false, true);
        if (!rewardDatas.empty()) {
            // Only the first of the row's rewards is drawn.
            const RewardData first = rewardDatas.front();
            first.setIconAndNum(rewardIcon, rewardNum);
            const bool isProduct = first.type == RewardType::Product;
            rewardInfoBtn->setActive(isProduct);
            if (isProduct) {
                // Replaced, not added, so that a cell shown again opens only its latest product.
                // The id is copied, as the reward is gone by the time of the click.
                rewardInfoBtn->onClick.replace(
                    [id = first.id] { GUIManager::addPop<ProductMergeInfo>()->show(id, false); });
            }
        }
    } else if (data->isComplete() || data->isGotReward) {
        // A task without a reward is claimed when it is first seen complete.
        gotCall(data);
    }

    // Counting goes on past the goal; the player sees at most the goal.
    const auto shownCount = [&] { return std::min(data->nowCount, data->needCount); };
    if (titleTxt) {
        if (isGotHideGetRewardBtn) {
            titleTxt->setText(fmt::format("{}({}/{})", GWord::get(cfg->desc), shownCount(), data->needCount));
        } else {
            LanguageExtend::SetLKey(titleTxt, cfg->desc);
        }
    }

    if (data->type == TaskEventType::ProductMapHas) {
        TextureLoader::ins().SetProductIconById(data->productId, needProductIcon);
        needProductIcon->setActive(true);
        RewardData::setProductClick(RewardType::Product, data->productId, needProductIcon);
        // Lifts a claimed goal's count so that the bar and text below read full: 1 of 3 becomes
        // 3/3. The record is shared, so its other holders see the new count.
        if (data->isGotReward) data->nowCount = data->needCount;
    } else if (isSetTaskTypeIcon) {
        needProductIcon->setActive(true);
        // A kind icon stands for no product, so a button on it must not react.
        if (const Ref<Button> button = needProductIcon->node()->get<Button>()) button->setEnabled(false);
        needProductIcon->setSprite(ResourceLoader::GetTaskEventIcon(data->type));
    } else {
        needProductIcon->setActive(false);
    }

    // A goal of nothing reads as not reached.
    const float progress =
        data->needCount > 0 ? std::min(1.f, static_cast<float>(data->nowCount) / data->needCount) : 0.f;
    // With 2 of 5 the slider stands at 0.4, with 7 of 5 at 1.
    if (progressSlider) progressSlider->setValue(progress);
    if (progressTxt) progressTxt->setText(fmt::format("{}/{}", shownCount(), data->needCount));
    // A goal of 0 cannot be claimed, whatever isComplete answers, in keeping with its empty bar.
    canGetReward = !gotReward && data->needCount > 0 && data->isComplete();
    setGotState();
}

// Only reads the flags, so callers set them first.
void TaskEventDataItem::setGotState() {
    gotRewardTag->setActive(gotReward);
    canGetRewardTag->setActive(canGetReward);
    // A claimed task keeps its button, disabled, unless the cell is set to hide it; without a
    // reward there is none.
    const bool showButton = hasReward && !(isGotHideGetRewardBtn && gotReward);
    getRewardBtn->setActive(showButton);
    getRewardBtn->setInteractable(canGetReward && !gotReward);
    if (getBtnBreatheAnim) getBtnBreatheAnim->setActive(canGetReward);
    if (testFinishBtn) testFinishBtn->setActive(false);
    self().setState("claimable", canGetReward);
    self().setState("claimed", gotReward);
}
