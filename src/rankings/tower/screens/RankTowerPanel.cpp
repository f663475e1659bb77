/*
 * Shows the tower week's standings, the player's own row, the step reward chests along a progress
 * bar and a countdown that closes the panel. setup copies the standings once and the list binds
 * them by index, while update decides whether the pinned copy of the player's row is needed. The
 * chests are parsed from the week's stepRewards text, and the saved score, finish flag and claimed
 * levels decide their state. holdPictures gathers pictures from the same sources, so a change in
 * how the panel picks them must be made there too.
 */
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
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"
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

// A whole value is written without decimals, 5 as "5" and 2.5 as "2.5"; std::to_string on the
// float itself would give "5.000000".
std::string wholeOrDecimal(float value) {
    return value == std::floor(value) ? std::to_string(static_cast<int64_t>(value)) : fmt::format("{}", value);
}

// A chest of the week's step rewards: the level that opens it, its reward and the picture that the week gives it.
struct StepReward {
    int level;
    // Points into the reward table and is not owned here.
    const cfbt_reward* reward;
    std::string iconPath;
};

// An entry reads "level,reward" with an optional picture path: "5,101,a/b|10,102" gives level 5
// with reward 101 and picture "a/b", then level 10 with reward 102 and an empty path. The result
// is empty without a week's row, and an entry whose reward is not in the table is dropped.
std::vector<StepReward> weeksStepRewards() {
    std::vector<StepReward> steps;
    const cf_tower* week = TowerManager::ins().cfg();
    if (!week) return steps;
    for (const std::string& entry : GUtils::SplitStringToStringList(week->stepRewards, '|')) {
        // Split twice: the numbers come from the integer list, the path from the text list.
        const std::vector<std::string> parts = GUtils::SplitStringToStringList(entry, ',');
        const std::vector<int> numbers = GUtils::strSplit2Int(entry, ',');
        if (numbers.size() < 2) {
            Log::error("stepRewards entry without a level and a reward: {}", entry);
            continue;
        }
        if (const cfbt_reward* reward = DataCfg::cfbt_rewards().find(numbers[1]))
            steps.push_back({numbers[0], reward, parts.size() > 2 ? parts[2] : ""});
    }
    return steps;
}

// The chest's picture: the one that the week gives it, or else that of its first reward.
void showChest(const Ref<Image>& icon, const std::vector<RewardData>& rewards, const std::string& iconPath) {
    if (iconPath.empty()) {
        // With neither a path nor a reward, the icon keeps the picture that it already has.
        if (!rewards.empty()) rewards.front().setIcon(icon);
    } else {
        icon->setSprite(ResourceLoader::Load<Sprite>("Textures/" + iconPath));
    }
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
    // The rows are copied by value, so the list keeps binding the same snapshot while the panel is
    // open.
    for (const auto& row : TowerManager::ins().GetPlayerData(selfData)) rows.push_back(*row);
    const auto own = std::ranges::find_if(rows, &AIDataBase::isOwn);
    // With -1, update finds no cell for the player and leaves the pinned row showing.
    ownIndex = own == rows.end() ? -1 : static_cast<int>(own - rows.begin());
    mainList->setSource({.count = static_cast<int>(rows.size()), .bind = {this, &RankTowerPanel::bindRow}});
    selfCell->show(*selfData);
    stepRewardContent->init();
    // The timer runs to one past endTime, so the stored end has already gone by when it closes the
    // panel. Its handle is kept because onDestroy must stop it.
    tw = GUtils::CDTimerByTimeStamp(timeTxt, TowerManager::activityData()->endTime + 1, {this, &RankTowerPanel::close});
}

// The returned handles are what holds the pictures, so the caller has to keep them for as long as
// the pictures are wanted.
std::vector<std::shared_ptr<const void>> RankTowerPanel::holdPictures() {
    const TemplatePtr screen = GUIManager::Load(nameOf<RankTowerPanel>());
    const auto parts =
        screen ? screen->prototype().findAllBelow({"mainArea", "steps", "mainArea/place", "steps/chest/icon"})
               : std::nullopt;
    // Gives up with an empty list when the screen or its parts are not found, or when the place
    // node has no child, since child 0 is the model for the cups below.
    if (!parts || (*parts)[2]->children().empty()) return {};
    // The names follow the order of the paths passed to findAllBelow; changing one means changing
    // the other.
    const auto& [standings, steps, cup, chestIcon] = *parts;
    // Those that it takes from the tables as it opens: the cups of the first places and the week's chests.
    PicturesOutOfSight pictures("RankTowerPictures");
    for (int place = 1; place <= RankCupRow::cupPlaces; ++place)
        pictures.like(*cup->child(0))->setSprite(ResourceLoader::Load<Sprite>(RankCupRow::cupPicture(place)));
    // Uses the same showChest and the same reward arguments as the chests' own init, so that both
    // settle on the same pictures.
    for (const StepReward& step : weeksStepRewards())
        showChest(pictures.like(*chestIcon), step.reward->getRewardDatas(false, false, true), step.iconPath);
    std::vector<std::shared_ptr<const void>> held = pictures.hold(screen.get());
    // Those hidden in the template too: the standings' rows, which its list binds, and a chest's parts.
    std::ranges::move(Ahead::holdPictures(standings), std::back_inserter(held));
    std::ranges::move(Ahead::holdPictures(steps), std::back_inserter(held));
    return held;
}

// The player's row is pinned apart from the standings while its place in them lies out of view.
void RankTowerPanel::update() {
    if (!mainView) return;
    const Rect view = mainView->canvasRect();
    // A recycling list may have no cell for a row that is scrolled away, so an empty result counts
    // as out of view.
    const Ref<Node> ownRow = ownIndex >= 0 ? mainList->cellOf(ownIndex) : Ref<Node>{};
    // Both corners must lie inside the view. A row that is cut off at an edge still counts as out
    // of view, and the pinned copy stays.
    const bool ownInView = ownRow && ownRow->isActiveInHierarchy() && view.contains(ownRow->canvasRect().min) &&
                           view.contains(ownRow->canvasRect().max);
    selfCell->node()->setActive(!ownInView);
}

void RankTowerPanel::onDestroy() {
    // The countdown writes to this panel's text and calls its close, so it must not outlive the
    // panel.
    tw.kill();
    TowerManager::ins().refresh(false);
}

void RankTowerPanel::bindRow(int index, Ref<Node> row) {
    if (index < 0 || index >= std::ssize(rows)) return;
    row->get<RankTowerItem>()->show(rows[static_cast<size_t>(index)]);
}

void RankTowerStepRewardContent::init() {
    // A repeated init first destroys the chests it made before; otherwise they would double up.
    for (const Ref<Node>& made : itemObjs) {
        if (made) made->destroy();
    }
    itemObjs.clear();
    maxLevel = static_cast<float>(TowerUtils::MaxLevel());
    const auto progress = static_cast<float>(std::max(0, TowerManager::activityData()->score));
    // A score of 15 with a highest level of 60 fills a quarter of the bar. The fill stops at 1,
    // and a table without levels gives 0 instead of a division by zero.
    proImg->setFillAmount(maxLevel > 0 ? std::min(1.f, progress / maxLevel) : 0);
    proTxt->setText(fmt::format("{} / {}", wholeOrDecimal(progress), wholeOrDecimal(maxLevel)));
    // This item is the model for the clones. It stays hidden, and each clone is switched on by
    // itself.
    item->node()->setActive(false);

    for (const StepReward& step : weeksStepRewards()) {
        const Ref<Node> made = item->node()->clone(itemParent);
        made->setActive(true);
        made->get<RankTowerStepRewardItem>()->init(step.level, *step.reward, step.iconPath);
        itemObjs.push_back(made);
        // The chest's place uses the same scale as the bar: level 30 of 60 stands at half of
        // barWidth, and a level above the highest is held at the end. Only x is changed; y stays
        // as in the model.
        const float along = maxLevel > 0 ? std::min(1.f, static_cast<float>(step.level) / maxLevel) : 0;
        made->setAnchoredPosition({along * barWidth, made->anchoredPosition().y});
    }
}

void RankTowerStepRewardItem::init(int chestLevel, const cfbt_reward& rewardCfg, const std::string& rewardIconPath) {
    level = chestLevel;
    rewardDatas = rewardCfg.getRewardDatas(false, false, true);
    showChest(rewardIcon, rewardDatas, rewardIconPath);
    refresh();
}

// Claims are kept by level, so two chests with the same level would count as one.
bool RankTowerStepRewardItem::isClaimed() const {
    return lists::contains(TowerManager::activityData()->stepRewardGot, level);
}

bool RankTowerStepRewardItem::isClaimable() const {
    const auto data = TowerManager::activityData();
    // Clearing the whole tower opens every chest that is not yet claimed, even one whose level is
    // above the score.
    return !isClaimed() && (data->isFinishAllLevel || data->score >= level);
}

void RankTowerStepRewardItem::refresh() {
    const bool claimed = isClaimed();
    const bool claimable = isClaimable();
    // refresh runs again after a claim, so the handler is replaced rather than added; a second one
    // would make a tap claim twice.
    getBtn->onClick.replace({this, &RankTowerStepRewardItem::claim});
    getBtn->setInteractable(claimable);
    getBtnBreatheAnim->startToPlay = claimable;
    getBtnBreatheAnim->SetAnimator(claimable);
    gotTag->setActive(claimed);
    node()->setState("claimable", claimable);
    if (claimable) TeacherManager::ins().checkSpecial(TeacherType::TowerRankStepRewardGet, getBtn->node());
}

void RankTowerStepRewardItem::claim() {
    // Checks the saved data again at the tap, since the button only reflects the state at the last
    // refresh.
    if (!isClaimable()) return;
    TeacherManager::ins().finishSpecial(TeacherType::TowerRankStepRewardGet);
    TowerManager::ins().claimStepReward(level, rewardDatas, chestTag);
    // Raised after the claim has been booked, so that listeners and the refresh below already read
    // the level as taken.
    EEvent::ins().Emit(EEventName::OnActivityEntranceInfoChange);
    refresh();
}
