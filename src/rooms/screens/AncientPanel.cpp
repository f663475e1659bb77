/*
 * Frames a room, either as the backdrop of the home or as a review or re-choosing screen over it.
 * show makes a new panel, sets it as the newest and opens it, and the room then loads through
 * AncientMono. Replaced panels wait in oldIns until onRoomBuilt of the newest one destroys them,
 * so they can still receive events and must check whether they are current. Mode is fixed in show
 * and decides about buttons, top layer and closing.
 */
#include "rooms/screens/AncientPanel.h"

#include "activities/levelup/screens/PlayerLevelUp.h"
#include "assets/catalogue/AbLoadManager.h"
#include "config/rows/RoomRows.h"
#include "data/records/AncientData.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/motion/TweenMgr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rooms/AncientUtils.h"
#include "rooms/DecorateManager.h"
#include "rooms/screens/AncientMono.h"
#include "rooms/screens/AreasTaskPanel.h"
#include "rooms/screens/GameAncient.h"
#include "rooms/screens/NewArea.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/topbar/TopBar.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"
#include "shell/ui/LoadingPanel.h"

COMPONENT(AncientPanel);

namespace {

constexpr float progressSeconds = 0.5f;

PerRun<Ref<AncientPanel>> ins;
// They stay on screen until the newest panel's room stands.
PerRun<std::vector<Ref<AncientPanel>>> oldIns;
// Set by expectReplay; cleared when a backdrop is shown or when the newest panel closes.
PerRun<bool> replayDue;

}  // namespace

Ref<AncientPanel> AncientPanel::Instance() {
    return *ins;
}

bool AncientPanel::isReplayDue() {
    return *replayDue;
}

void AncientPanel::expectReplay() {
    *replayDue = true;
}

void AncientPanel::show(const Ref<Node>& parent, std::shared_ptr<AncientData> ancientData, Mode mode) {
    const Ref<AncientPanel> panel = GUIManager::make(nameOf<AncientPanel>(), parent)->get<AncientPanel>();
    // Behind its siblings, so that the old panel hides it while its room loads.
    panel->self().moveToFirst();
    panel->data = std::move(ancientData);
    panel->mode = mode;
    // More than one can gather here if rooms are shown in quick succession.
    if (*ins) oldIns->push_back(*ins);
    *ins = panel;
    if (!panel->coversHome()) *replayDue = false;
    // Comes last: open may close the panel straight away, and closeBtnClick ignores a panel that
    // is not yet the newest.
    panel->open();
}

void AncientPanel::open() {
    // An inactive view plays no replay, so onReplayEnd would never be called and the review would
    // not end by itself.
    if (mode.isReviewing && !self().isActiveInHierarchy()) return closeBtnClick();

    closeBtn->setActive(coversHome());
    if (coversHome()) {
        closeBtn->onClick.add({this, &AncientPanel::closeBtnClick});
        _reselectBtn->onClick.add({this, &AncientPanel::OnReselectBtnClick});
        _taskBtn->onClick.add({this, &AncientPanel::OnTaskBtnClick});
        // The points are already open in this mode, so the first click on the button has to close
        // them.
        _isOpenReselet = mode.isNotFinishReselect;
        _topHnad = TopBar::setTopLayer();
        GUIManager::AddCanvasRaycaster(node(), GLayer::ReviewPanel);
        self().setSolid(true);
    }
    EEvent::ins().On(EEventName::OnDecorateIndexModifyConfirm, {this, &AncientPanel::onStepConfirmed});
    EEvent::ins().On(EEventName::OnReselectPanelVisible, {this, &AncientPanel::onReselectPanelVisible});
    EEvent::ins().On(EEventName::IsShowHomeBottom, {this, &AncientPanel::onShowHomeBottom});
    loadRoom();
}

void AncientPanel::onDestroy() {
    // Only a panel that covers the home took a top layer in open, and mode does not change after
    // show.
    if (coversHome()) TopBar::removeTopLayer(_topHnad, true);
    EEvent::ins().Off(EEventName::OnDecorateIndexModifyConfirm, {this, &AncientPanel::onStepConfirmed});
    EEvent::ins().Off(EEventName::OnReselectPanelVisible, {this, &AncientPanel::onReselectPanelVisible});
    EEvent::ins().Off(EEventName::IsShowHomeBottom, {this, &AncientPanel::onShowHomeBottom});
}

bool AncientPanel::showsAtHome(int ancientId) const {
    return !coversHome() && data->ancientId == ancientId;
}

void AncientPanel::loadRoom() {
    // Fetched before the room is created, since both the progress callback and onRoomBuilt use it.
    _loadingPanel = LoadingPanel::GetLoadPanel(loadingObj);
    AncientMono::create(ancientContent, data, mode.isReviewing, mode.isNotFinishReselect,
                        {this, &AncientPanel::onRoomBuilt}, {this, &AncientPanel::onReplayEnd},
                        {_loadingPanel, &LoadingPanel::OnProgressChange});
    if (const cf_ancients* cfg = AncientUtils::getAncientCfg(data->battleType, data->ancientId)) {
        LanguageExtend::SetLKey(nameTxt, cfg->name);
    }
    refreshRewardProgress(false);
}

void AncientPanel::onRoomBuilt(Ref<AncientMono> view) {
    _loadingPanel->setActive(false);
    view->node()->moveToFirst();
    // A panel that was replaced while loading leaves the clean-up to the newest one; otherwise it
    // could clear the screen before that one is ready.
    if (*ins != this) return;
    for (const Ref<AncientPanel>& old : std::exchange(*oldIns, {})) {
        // An old panel may have been destroyed in the meantime.
        if (old) old->node()->destroy();
    }
    // After the old panels are dismissed, so that what only they needed can go too.
    AbLoadManager::ins().cleanCache();
}

void AncientPanel::onReplayEnd() {
    if (mode.autoClose) return closeBtnClick();
    showButtons(true);
}

// After a step the bar counts from what it shows now: a slider at 0.4 and a new percentage of 60
// run from 40 to 60 in half a second. Otherwise it jumps to the value.
void AncientPanel::refreshRewardProgress(bool isStepFinish) {
    const auto percent = static_cast<float>(AncientUtils::getFinishPercent(data->battleType, *data));
    progressTw.kill();
    if (!isStepFinish) return showPercent(percent);
    progressTw =
        TweenMgr::NumberToF(progressSeconds, reward->value() * 100, percent, {this, &AncientPanel::showPercent}, this);
}

// Takes 0 to 100, while the slider wants 0 to 1. The text drops the fraction, so 66.7 reads 66%.
void AncientPanel::showPercent(float percent) {
    reward->setValue(percent / 100);
    proTxt->setText(fmt::format("{}%", static_cast<int>(percent)));
}

void AncientPanel::onStepConfirmed(int ancientId, int, int) {
    // The event reaches panels of other rooms as well, hence the comparison.
    if (ancientId == data->ancientId) refreshRewardProgress(true);
}

// A finished room has tasks only while extra steps are open, and the button belongs to reviews
// alone.
bool AncientPanel::isShowTaskButton() const {
    return data->finish && !data->openSteps.empty() && *ins && (*ins)->IsReviewing();
}

void AncientPanel::showButtons(bool show) {
    // A backdrop has no use for these buttons, so events that ask for them have no effect there.
    if (!coversHome()) return;
    closeBtn->setActive(show);
    _reselectBtn->setActive(show);
    _taskBtn->setActive(show && isShowTaskButton());
}

void AncientPanel::onShowHomeBottom(bool show, bool isReview) {
    if (isReview) showButtons(show);
}

void AncientPanel::closeBtnClick() {
    // A panel that has been replaced can still be on screen, and its replay can still end.
    if (*ins != this) return;
    *replayDue = false;
    GUIManager::RemoveCanvasRaycaster(node());
    if (mode.isNewRoomUnlock && self().isActiveInHierarchy()) GUIManager::addAutoPop<NewArea>();
    // The pending level-up is cleared even when canLevelUp then says no.
    if (std::exchange(*GameManager::hasLevelUpPop, false) && GameManager::canLevelUp()) PlayerLevelUp::queue();
    GameAncient::load();
}

void AncientPanel::OnReselectBtnClick() {
    _isOpenReselet = !_isOpenReselet;
    // AncientMono listens and shows or hides the points of the steps.
    EEvent::ins().Emit(EEventName::OnReselectStatusChange, _isOpenReselet);
    LogEvent::ins().Room_Reinstall_Open(data->ancientId);
}

void AncientPanel::OnTaskBtnClick() {
    // A paid step still waiting for its choice comes first; the task list opens only when there is
    // none.
    if (DecorateManager::Instance().CheckUnSelectDecorate(data->battleType, data->ancientId, true)) return;
    TeacherManager::ins().finishSpecial(TeacherType::Special_Build_TaskClick);
    GUIManager::addPop<AreasTaskPanel>()->OpenReviewBattlePanel(data);
    LogEvent::ins().Task_Open();
    LogEvent::ins().Home_Button_Click(Home_Button_Type::Task);
}
