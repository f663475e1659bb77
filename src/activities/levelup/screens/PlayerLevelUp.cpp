/*
 * Shows the level-up dialog and the effects that follow a level-up. A press only asks PlayerLevel
 * for the level; the closing, the notices and the flying rewards come through the static methods,
 * which find the open dialog through one shared reference and also work without it. The reward
 * cells are built at setup and later serve as the starting points of the flights.
 */
#include "activities/levelup/screens/PlayerLevelUp.h"

#include "activities/levelup/PlayerLevel.h"
#include "activities/levelup/screens/LevelUpCheck.h"
#include "board/screens/areas/NewBattleArea.h"
#include "board/screens/hud/WordFly.h"
#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "economy/rewards/RewardUtils.h"
#include "economy/rewards/screens/RewardFly.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "platform/core/Format.h"
#include "platform/ui/Button.h"
#include "rankings/tower/screens/TowerPreparePanel.h"
#include "shell/GameManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(PlayerLevelUp);

namespace {
// The dialog that is open.
PerRun<Ref<PlayerLevelUp>> ins;
}  // namespace

void PlayerLevelUp::queue() {
    if (!GUIManager::findAutoPop<PlayerLevelUp>()) GUIManager::addAutoPop<PlayerLevelUp>();
}

// A dialog that is already closing does not block the next one, so a further level can follow at
// once.
bool PlayerLevelUp::canPop() {
    return !*ins || (*ins)->isClosing;
}

void PlayerLevelUp::setup() {
    *ins = this;
    closeBtn->onClick.add({this, &PlayerLevelUp::close});
    levelUpBtn->onClick.add({this, &PlayerLevelUp::levelUpBtnClick});
    levelUpBtn->onRefusedClick.add({this, &PlayerLevelUp::sayWhatIsMissing});

    const bool isReady = GameManager::canLevelUp();
    levelUpBtn->setInteractable(isReady);
    self().setState("ready", isReady);
    if (isReady) {
        AudioManager::PlaySound(SoundType::SFX_Level_Up);
        TeacherManager::ins().checkSpecial(TeacherType::Special_LevelUp, levelUpBtn->node());
    }

    const int level = DB::User().Level;
    const bool isHighest = level >= GameManager::MaxLevel();
    LanguageExtend::SetLang(nextLevelTxt, isHighest ? "Max_level" : "LevelUpRewards", level + 1);
    const cfbt_levelExp* cfg = DataCfg::cfbt_levelExps().find(level);
    rewardCfg = cfg ? DataCfg::cfbt_rewards().find(cfg->rewardID) : nullptr;
    // The cells keep the order of rewards(), which showLevelPaid relies on when it looks one up by
    // index.
    if (rewardCfg) items = RewardUtils::setContentShowItems(rewardContent, nullptr, rewards(), true);
}

// "12 more stars", over the button that could not be pressed yet.
void PlayerLevelUp::sayWhatIsMissing() {
    const cfbt_levelExp* row = DataCfg::cfbt_levelExps().find(DB::User().Level);
    // With 88 stars of 100 this gives 12. Without a row, or with enough stars, nothing is said.
    const int missing = row ? row->exp - DB::User().getItem(MyItemType::Star) : 0;
    if (missing > 0)
        WordFly::ShowCommonTips(formatText(GWord::get("NotYetStars"), missing), levelUpBtn->node()->worldPosition());
}

// Needs rewardCfg to be set. The arguments match those with which PlayerLevel lists the rewards it
// pays, so that cell 2 here is the third reward there; change both together.
std::vector<RewardData> PlayerLevelUp::rewards() const {
    return rewardCfg->getRewardDatas(false, false, true);
}

void PlayerLevelUp::levelUpBtnClick() {
    // A second press while the dialog closes would otherwise spend stars on another level.
    if (isClosing) return;
    TeacherManager::ins().finishSpecial(TeacherType::Special_LevelUp);
    PlayerLevel::levelUp();
}

void PlayerLevelUp::showLevelReached() {
    if (const Ref<PlayerLevelUp> shown = *ins) shown->close();
    NewBattleArea::check();
    TowerPreparePanel::check();
    // Closing has dropped the copy that was queued for a further level.
    LevelUpCheck::offerLevelUp();
}

void PlayerLevelUp::showLevelPaid(const std::vector<RewardData>& rewards, const std::string& tag, int cell) {
    const Ref<PlayerLevelUp> shown = *ins;
    // The dialog may be gone or may show fewer cells than the reward's index, so the lookup is
    // checked before use.
    const bool hasCell = shown && cell >= 0 && static_cast<size_t>(cell) < shown->items.size() && shown->items[cell];
    RewardFly::AllRewardFly(hasCell ? shown->items[cell]->worldPosition() : Vec2(0), tag, rewards, true);
}

// Also withdraws a waiting copy of the dialog, so whoever closes it for a level reached must offer
// the next level afterwards.
void PlayerLevelUp::close() {
    if (isClosing) return;
    BasePop::close();
    GUIManager::findRemoveAutoPop<PlayerLevelUp>();
}
