#include "rankings/tower/screens/RankTowerPanel.h"

#include <algorithm>

#include "assets/ResourceLoader.h"
#include "config/DataCfg.h"
#include "config/rows/RankingRows.h"
#include "config/rows/RewardRows.h"
#include "enums/TeacherType.h"
#include "framework/ambient/BreatheAnim.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/core/Lists.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "rankings/tower/TowerManager.h"
#include "rankings/tower/TowerUtils.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(RankTowerItem);
COMPONENT(RankTowerStepRewardItem);
COMPONENT(RankTowerStepRewardContent);
COMPONENT(RankTowerPanel);
COMPONENT(RankTowerTip);

namespace {

const std::string chestTag = "TowerChest";

std::string wholeOrDecimal(float value) {
    return value == std::floor(value) ? std::to_string(static_cast<int64_t>(value)) : fmt::format("{}", value);
}

}  // namespace

void RankTowerItem::show(const AIDataBase& data) {
    nameTxt->setText(data.name);
    scoreTxt->setText(GWord::TowerLevel() + std::to_string(data.score));
    showPlace(data.isOwn, data.ranking, std::to_string(data.ranking));
}

void RankTowerPanel::setup() {
    closeBtn->onClick.add({this, &RankTowerPanel::close});
    helpBtn->onClick.add({this, [] { GUIManager::addPop<RankTowerTip>(); }});
    selfCell->node()->setActive(true);

    std::shared_ptr<AIDataBase> selfData;
    for (const auto& row : TowerManager::ins().GetPlayerData(selfData)) rows.push_back(*row);
    const auto own = std::ranges::find_if(rows, &AIDataBase::isOwn);
    ownIndex = own == rows.end() ? -1 : static_cast<int>(own - rows.begin());
    mainList->setSource({.count = static_cast<int>(rows.size()), .bind = {this, &RankTowerPanel::bindRow}});
    selfCell->show(*selfData);
    stepRewardContent->init();
    tw = GUtils::CDTimerByTimeStamp(timeTxt, TowerManager::activityData()->endTime + 1, {this, &RankTowerPanel::close});
}

// The player's row is pinned apart from the standings while its place in them lies out of view.
void RankTowerPanel::update() {
    if (!mainView) return;
    const Rect view = mainView->canvasRect();
    const Ref<Node> ownRow = ownIndex >= 0 ? mainList->cellOf(ownIndex) : Ref<Node>{};
    const bool ownInView = ownRow && ownRow->isActiveInHierarchy() && view.contains(ownRow->canvasRect().min) &&
                           view.contains(ownRow->canvasRect().max);
    selfCell->node()->setActive(!ownInView);
}

void RankTowerPanel::onDestroy() {
    tw.kill();
    TowerManager::ins().refresh(false);
}

void RankTowerPanel::bindRow(int index, Ref<Node> row) {
    if (index < 0 || index >= std::ssize(rows)) return;
    row->get<RankTowerItem>()->show(rows[static_cast<size_t>(index)]);
}

void RankTowerStepRewardContent::init() {
    for (const Ref<Node>& made : itemObjs) {
        if (made) made->destroy();
    }
    itemObjs.clear();
    maxLevel = static_cast<float>(TowerUtils::MaxLevel());
    const auto progress = static_cast<float>(std::max(0, TowerManager::activityData()->score));
    proImg->setFillAmount(maxLevel > 0 ? std::min(1.f, progress / maxLevel) : 0);
    proTxt->setText(fmt::format("{} / {}", wholeOrDecimal(progress), wholeOrDecimal(maxLevel)));
    item->node()->setActive(false);

    const cf_tower* week = TowerManager::ins().cfg();
    if (!week) return;
    for (const std::string& entry : GUtils::SplitStringToStringList(week->stepRewards, '|')) {
        const std::vector<std::string> parts = GUtils::SplitStringToStringList(entry, ',');
        const std::vector<int> numbers = GUtils::strSplit2Int(entry, ',');
        if (numbers.size() < 2) {
            Log::error("stepRewards entry without a level and a reward: {}", entry);
            continue;
        }
        const cfbt_reward* reward = DataCfg::cfbt_rewards().find(numbers[1]);
        if (!reward) continue;
        const Ref<Node> made = item->node()->clone(itemParent);
        made->setActive(true);
        made->get<RankTowerStepRewardItem>()->init(numbers[0], *reward, parts.size() > 2 ? parts[2] : "");
        itemObjs.push_back(made);
        const float along = maxLevel > 0 ? std::min(1.f, static_cast<float>(numbers[0]) / maxLevel) : 0;
        made->setAnchoredPosition({along * barWidth, made->anchoredPosition().y});
    }
}

void RankTowerStepRewardItem::init(int chestLevel, const cfbt_reward& rewardCfg, const std::string& rewardIconPath) {
    level = chestLevel;
    rewardDatas = rewardCfg.getRewardDatas(false, false, true);
    if (rewardIconPath.empty()) {
        if (!rewardDatas.empty()) rewardDatas.front().setIcon(rewardIcon);
    } else {
        rewardIcon->setSprite(ResourceLoader::Load<Sprite>("Textures/" + rewardIconPath));
    }
    refresh();
}

bool RankTowerStepRewardItem::isClaimed() const {
    return lists::contains(TowerManager::activityData()->stepRewardGot, level);
}

bool RankTowerStepRewardItem::isClaimable() const {
    const auto data = TowerManager::activityData();
    return !isClaimed() && (data->isFinishAllLevel || data->score >= level);
}

void RankTowerStepRewardItem::refresh() {
    const bool claimed = isClaimed();
    const bool claimable = isClaimable();
    getBtn->onClick.replace({this, &RankTowerStepRewardItem::claim});
    getBtn->setInteractable(claimable);
    getBtnBreatheAnim->startToPlay = claimable;
    getBtnBreatheAnim->SetAnimator(claimable);
    gotTag->setActive(claimed);
    node()->setState("claimable", claimable);
    if (claimable) TeacherManager::ins().checkSpecial(TeacherType::TowerRankStepRewardGet, getBtn->node());
}

void RankTowerStepRewardItem::claim() {
    if (!isClaimable()) return;
    TeacherManager::ins().finishSpecial(TeacherType::TowerRankStepRewardGet);
    TowerManager::ins().claimStepReward(level, rewardDatas, chestTag);
    EEvent::ins().Emit(EEventName::OnActivityEntranceInfoChange);
    refresh();
}
