#include "rankings/tower/screens/TowerPanel.h"

#include "config/cf_const.h"
#include "data/DB.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "enums/ADPlacement.h"
#include "enums/MyItemType.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "framework/time/GTimeCycle.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rankings/tower/TowerManager.h"
#include "rankings/tower/rooms/screens/TowerRoomItem.h"
#include "rankings/tower/screens/RankTowerPanel.h"
#include "rankings/tower/screens/TowerBattlePanel.h"
#include "rankings/tower/screens/TowerBattlePops.h"
#include "rankings/tower/screens/TowerPreparePanel.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherBigPanel.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(TowerPanel);
COMPONENT(TowerPreparePanel);
COMPONENT(TowerStartButton);

namespace {

constexpr int towerTutorialGroup = 1;
DataCenter::Tower& module() {
    return DB::Tower();
}

}  // namespace

// --- The entry screen ---

void TowerPanel::setup() {
    closeBtn->onClick.add({this, &TowerPanel::close});
    rankBtn->onClick.add({this, [this] {
                              TeacherManager::ins().finishSpecial(TeacherType::TowerRankOpen);
                              GUIManager::addPop(nameOf<RankTowerPanel>(), {this, &TowerPanel::refresh});
                          }});
    // Shown once the ranking's screen is there to open.
    rankBtn->setActive(static_cast<bool>(GUIManager::Load(nameOf<RankTowerPanel>())));
    battleBtn->onClick.add({this, &TowerPanel::battleClick});
    battleGemBtn->onClick.add({this, &TowerPanel::battleGemClick});
    battleAdBtn->onClick.add({this, &TowerPanel::battleAdClick});
    topbarHand = TopBar::setTopLayer();
    refresh();
    // The ranking's pictures, held while the screen that opens it shows, once its own have come.
    if (rankBtn->node()->isActive()) {
        Ahead::addOnceShownWhole([screen = Ref<TowerPanel>(this)] {
            if (screen && !screen->isClosing) screen->rankingPictures = RankTowerPanel::holdPictures();
        });
    }
    TowerBattlePanel::decodeLevelAheadOnceShown(Ref<BasePop>(this), levelAhead);
    LogEvent::ins().TowerChallenge_Open();
    // A run that a quit or a kill cut short, its floors cleared and not yet paid, ends here as it would have in its
    // level: with the dialog that shows and pays them.
    if (TowerManager::ins().hasUnpaidLevels()) {
        GUIManager::addPop<TowerBattleEnd>()->show({this, &TowerPanel::refresh}, false, false);
    }
}

std::vector<std::shared_ptr<const void>> TowerPanel::holdPictures() {
    const TemplatePtr screen = GUIManager::Load(nameOf<TowerPanel>());
    if (!screen) return {};
    std::vector<std::shared_ptr<const void>> held = Ahead::holdPictures(*screen);
    // Those hidden in the template too: the buttons that the day's tries choose between, and the rooms' rows, which
    // its list binds.
    const Ref<Node> panel = screen->prototype().findBelow("Image");
    if (!panel) return held;
    std::ranges::move(Ahead::holdPictures(panel), std::back_inserter(held));
    // A room's pennant fills its flag, which no layout has sized in the template.
    if (const Ref<Node> flag = panel->findBelow("flag")) {
        for (const Ref<Image>& image : flag->getAllInChildren<Image>(true)) {
            if (!image->sizeDrawnAhead()) held.push_back(Ahead::holdPicture(image->sprite(), flag->size()));
        }
    }
    return held;
}

void TowerPanel::refresh() {
    if (isClosing) return;
    module().checkNewDay(false);
    const int freeLeft = module().DayPlayCount;
    countTxt->setText(GWord::TowerRemainChallengeCount() + std::to_string(std::max(0, freeLeft)));
    if (!TowerManager::ins().canPlayLevel()) {
        // Nothing is sold for a level that cannot be played.
        battleBtn->setActive(false);
        battleGemBtn->setActive(false);
        battleAdBtn->setActive(false);
        battleNoObj->setActive(true);
        showCountdown();
    } else if (freeLeft >= 1) {
        battleBtn->setActive(true);
        battleGemBtn->setActive(false);
        battleAdBtn->setActive(false);
        battleNoObj->setActive(false);
        const Ref<Node> target = battleBtn->node();
        TeacherBigPanel::show(towerTutorialGroup,
                              {this, [this, target] {
                                   if (target && TeacherManager::ins().checkSpecial(TeacherType::TowerDesc, target))
                                       return;
                                   // The room's guide held back while the introduction showed.
                                   for (const Ref<TowerRoomItem>& room : node()->getAllInChildren<TowerRoomItem>())
                                       room->offerBuildGuide();
                               }});
    } else {
        battleBtn->setActive(false);
        costGems = TowerManager::ins().getPlayCostByGem();
        const bool hasAd = Ads::IsCanShowRewardAd(ADPlacementReward::TowerPlay);
        if (hasAd || costGems > 0) {
            battleGemBtn->setActive(costGems > 0);
            battleAdBtn->setActive(hasAd && costGems < 1);
            battleNoObj->setActive(false);
            costGemTxt->setText("x" + std::to_string(costGems));
        } else {
            battleGemBtn->setActive(false);
            battleAdBtn->setActive(false);
            battleNoObj->setActive(true);
            showCountdown();
        }
    }
    const bool waiting = TowerManager::ins().hasStepReward();
    rankRedObj->setActive(waiting && rankBtn->node()->isActive());
    if (waiting) TeacherManager::ins().checkSpecial(TeacherType::TowerRankOpen, rankBtn->node());
}

void TowerPanel::showCountdown() {
    timeTxt->node()->setActive(false);
    tw.kill();
    tw = GUtils::CDTimer(timeTxt, GTimeCycle::ins().getSecondsToNextDay() + 1, {this, &TowerPanel::refresh},
                         GWord::Next() + " ");
}

void TowerPanel::battleClick() {
    if (isClosing || isPaying || module().DayPlayCount < 1) return;
    TeacherManager::ins().finishSpecial(TeacherType::TowerDesc);
    module().DayPlayCount = module().DayPlayCount - 1;
    startRun();
}

void TowerPanel::battleGemClick() {
    if (isClosing || isPaying || costGems <= 0) return;
    isPaying = true;
    const auto paid = [this] {
        module().DayPlayCountByGems = module().DayPlayCountByGems + 1;
        startRun();
    };
    DB::User().changeItem(MyItemType::Gems, -costGems, std::string("TowerChallenge"), {this, paid}, true,
                          {this, [this] { isPaying = false; }});
}

void TowerPanel::battleAdClick() {
    if (isClosing || isPaying) return;
    isPaying = true;
    const auto watched = [this] {
        module().DayPlayCountByAd = module().DayPlayCountByAd + 1;
        startRun();
    };
    Ads::rewardShow(ADPlacementReward::TowerPlay, {this, watched}, {this, [this] { isPaying = false; }});
}

// The level screen covers the whole screen from its first frame, so the entry screen goes at once: sinking unseen
// under it, it would still be drawn there, and the level drawn again over it, for as long as it took.
void TowerPanel::startRun() {
    ForceClose();
    GUIManager::addPop<TowerBattlePanel>()->show(true);
    TowerBattleBuffChooseStart::check();
}

void TowerPanel::onDestroy() {
    BasePop::onDestroy();
    tw.kill();
    TopBar::removeTopLayer(topbarHand, false);
}

// --- The introduction ---

void TowerPreparePanel::check() {
    DataCenter::Tower& tower = module();
    if (tower.PreparePop) return;
    if (DB::User().Level < cf_const::values().towerPrepareMinLevel) return;
    GUIManager::addAutoPop<TowerPreparePanel>();
    tower.PreparePop = true;
}

void TowerPreparePanel::setup() {
    closeBtn->onClick.add({this, &TowerPreparePanel::close});
    okBtn->onClick.add({this, &TowerPreparePanel::close});
}

// --- The home screen's entry ---

void TowerStartButton::start() {
    btn->setActive(false);
    btn->onClick.replace({this, [] {
                              TeacherManager::ins().finishSpecial(TeacherType::TowerOpen);
                              GUIManager::addPop<TowerPanel>();
                          }});
    refresh();
    EEvent::ins().On(EEventName::LevelUp, {this, &TowerStartButton::refresh});
    // A week that ended while the game ran gives way to the next only once the home screen is back and its pop chain
    // has run, after this button looked.
    TowerManager::ins().NewActivityStart.add({this, &TowerStartButton::refresh});
}

// Back on the home screen, a week may have begun or ended.
void TowerStartButton::onEnable() {
    if (btn) refresh();
}

void TowerStartButton::refresh() {
    const bool during = TowerManager::ins().GetActivityState() == ActivityState::During;
    btn->setActive(during);
    if (!during) {
        panelPictures.clear();
    } else if (panelPictures.empty()) {
        panelPictures = TowerPanel::holdPictures();
    }
    if (during) TeacherManager::ins().checkSpecial(TeacherType::TowerOpen, btn->node());
}

void TowerStartButton::onDestroy() {
    EEvent::ins().Off(EEventName::LevelUp, {this, &TowerStartButton::refresh});
    TowerManager::ins().NewActivityStart.remove({this, &TowerStartButton::refresh});
}
