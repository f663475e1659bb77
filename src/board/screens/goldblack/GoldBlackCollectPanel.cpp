/*
 * Lists the boards that have a collection, each with score, red dot and a way to its page. The
 * panel clones a row per board in setup, and a row opens the details page itself. When that page
 * closes, an event brings control back to the panel, which refreshes the dots. The guides form a
 * chain across the entrance button, this panel and the details page, where a step is offered or
 * finished only after an earlier one is done.
 */
#include "board/screens/goldblack/GoldBlackCollectPanel.h"

#include "assets/textures/TextureLoader.h"
#include "board/areas/BattleAreaUtils.h"
#include "board/screens/goldblack/GoldBlackCollectDetailsPanel.h"
#include "board/screens/goldblack/GoldBlackPlayGuidePop.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/GoldBlack.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(UIGoldBlackCollectItem);
COMPONENT(GoldBlackCollectPanel);

void UIGoldBlackCollectItem::UpdateItem(BattleType battleType, const std::string& sceneNameLang) {
    _battleType = battleType;
    LanguageExtend::SetLang(_sceneNameLabel, sceneNameLang);
    _collectValueLabel->setText(std::to_string(DB::Battle().GetBattleTypeGoldBlackScore(battleType)));
    TextureLoader::ins().LoadTimeLimitSceneEntranceImage(_sceneImage, battleType);
    // Adds a handler on each call, so a row is meant to be filled once, as setup does.
    _rightBtn->onClick.add({this, &UIGoldBlackCollectItem::openPage});
    refreshRedPoint();
}

void UIGoldBlackCollectItem::refreshRedPoint() const {
    _redPoint->setActive(DB::GoldBlack().GetNewGetGoldBlackCount(_battleType) > 0);
}

void UIGoldBlackCollectItem::openPage() const {
    TeacherManager& teacher = TeacherManager::ins();
    // Opening a page completes the progress step, but only if the step of opening the book came
    // before it.
    if (teacher.IsFinishedGuide(TeacherType::Special_GoldBlackBookClick)) {
        teacher.finishSpecial(TeacherType::Special_GoldBlackBookCollectProgress);
    }
    // The popup gets this as its callback, and the panel listens for the event. Show must follow
    // directly, as the page builds its list from what Show prepares.
    const auto announceClose = [] { EEvent::ins().Emit(EEventName::OnGoldBlackCollectDetailsClose); };
    GUIManager::addPop<GoldBlackCollectDetailsPanel>(announceClose)->Show(_battleType);
}

void GoldBlackCollectPanel::setup() {
    LogEvent::ins().Goldbook_Open();
    for (const cfbt_battleArea* board : BattleAreaUtils::GetAllGoldBlackBattleArea()) {
        // Rows are kept in itemsList for the guide and for later refreshes of the dots.
        const auto row = itemsList.emplace_back(_item->clone(_itemParent)->get<UIGoldBlackCollectItem>());
        row->setActive(true);
        row->UpdateItem(board->battleType, board->name);
    }
    _closeBtn->onClick.add({this, &GoldBlackCollectPanel::close});
    _detailsBtn->onClick.add({this, &GoldBlackCollectPanel::detailsClick});

    TeacherManager& teacher = TeacherManager::ins();
    // The next guide points at the first row's button, so without rows there is nothing to offer.
    if (teacher.IsFinishedGuide(TeacherType::Special_GoldBlackViewGuideCollect) && !itemsList.empty()) {
        // Being here means that the book was opened, which finishes that step before the next one
        // is checked.
        teacher.finishSpecial(TeacherType::Special_GoldBlackBookClick);
        teacher.checkSpecial(TeacherType::Special_GoldBlackBookCollectProgress, itemsList.front()->_rightBtn->node());
    }
    EEvent::ins().On(EEventName::OnGoldBlackCollectDetailsClose, {this, &GoldBlackCollectPanel::onPageClosed});
    TopBar::clearAllTopLayer();
}

void GoldBlackCollectPanel::detailsClick() {
    GUIManager::addPop<GoldBlackPlayGuidePop>();
    TeacherManager& teacher = TeacherManager::ins();
    if (teacher.IsFinishedGuide(TeacherType::Special_BookPanelGoldBlackScoreLook)) {
        teacher.finishSpecial(TeacherType::Special_BookPlayGuideClick);
    }
}

void GoldBlackCollectPanel::onPageClosed() {
    TeacherManager& teacher = TeacherManager::ins();
    // The score guide is offered on the details page, so coming back from there is the moment to
    // point at the details button. detailsClick finishes this step.
    if (teacher.IsFinishedGuide(TeacherType::Special_BookPanelGoldBlackScoreLook)) {
        teacher.checkSpecial(TeacherType::Special_BookPlayGuideClick, _detailsBtn->node());
    }
    // New-card counts may have changed while the page was open, so each row reads its own again.
    for (const auto& row : itemsList) row->refreshRedPoint();
}
