/*
 * Runs the decoration tray from opening to choice. OpenSelectPanel makes a tray the open one,
 * clones an item for each decoration and highlights a first choice; clicks then move the highlight
 * and announce it. Confirming closes at once for an unlocked decoration and otherwise starts a
 * purchase that confirms on success. Everything ends in close, which reports through the close
 * callback and works only for the tray held in openPanel, so one opening reports at most once.
 */
#include "rooms/screens/SelectDecoratePanel.h"

#include "config/cf_const.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "economy/ads/Ads.h"
#include "enums/ADPlacement.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/widgets/MyButton.h"
#include "platform/animation/Tween.h"
#include "rooms/AncientUtils.h"
#include "rooms/screens/UISelectDecorateItem.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(SelectDecoratePanel);

namespace {

constexpr float leaveSeconds = 0.25f;

// The tray that counts as open. It is cleared as soon as closing begins, so a tray that is still
// sliding away is no longer found through Instance.
PerRun<Ref<SelectDecoratePanel>> openPanel;

}  // namespace

Ref<SelectDecoratePanel> SelectDecoratePanel::Instance() {
    return *openPanel;
}

Ref<SelectDecoratePanel> SelectDecoratePanel::load() {
    Ref<Node> made;
    // The result is kept outside the guarded call, so if no layer comes out of it, the caller gets
    // null.
    guarded([&] { made = GUIManager::addLayerPlugin<SelectDecoratePanel>(); });
    return made ? made->get<SelectDecoratePanel>() : nullptr;
}

void SelectDecoratePanel::OpenSelectPanel(const AncientStepData& stepData, const std::vector<int>& decorateList,
                                          bool isReSelect, CloseEvent closeEvent) {
    // One tray at a time: an earlier one is destroyed here, which does not run its close callback.
    if (*openPanel) (*openPanel)->node()->destroy();
    *openPanel = this;
    _ancientStepData = stepData;
    _isReSelect = isReSelect;
    _closeEvent = std::move(closeEvent);
    // With nothing to choose from, the step is simply built.
    if (decorateList.empty()) {
        self().destroy();
        // A new step counts as confirmed with index 0, while a reselection counts as cancelled, as
        // there is nothing to change to.
        return close(!isReSelect, 0);
    }

    _confirmButton->onClick.add({this, &SelectDecoratePanel::OnConfirmClick});
    _closeButton->onClick.add({this, &SelectDecoratePanel::OnCloseClick});
    _closeButton->setActive(isReSelect);
    // Paired with the Off in onDestroy; the two must name the same handler.
    EEvent::ins().On(EEventName::OnNewDecorateUnlock, {this, &SelectDecoratePanel::RefreshDecorateItemList});
    if (stepData.IsExtra() || isReSelect) GUIManager::AddCanvasRaycaster(node(), GLayer::ProductMove);
    if (const auto* cfg = AncientUtils::getStepCfg(stepData.BattleType(), stepData.AncientID(), stepData.Step())) {
        LanguageExtend::SetLKey(titleTxt, cfg->name);
    }
    for (const int decorateId : decorateList) addOption(decorateId);

    const auto room = DB::Ancient().getOneData(stepData.BattleType(), stepData.AncientID());
    if (room && room->selectDecorateDict.contains(stepData.Step())) {
        // A saved choice is assigned directly, not through the setter, so it is highlighted
        // without emitting a selection change. Without one, the setter moves the index from -1 to
        // 0 and does emit it.
        _selectDecorateIndex = room->GetSelectDecorateIndex(stepData.Step());
        showSelection();
    } else {
        setSelectDecorateIndex(0);
    }
    // The list has a front here, because an empty decorateList has returned above and each id adds
    // one option.
    TeacherManager::ins().checkSpecial(TeacherType::Special_SelectDecorateClick, _currentDecorateList.front()->node());
}

void SelectDecoratePanel::onDestroy() {
    EEvent::ins().Off(EEventName::OnNewDecorateUnlock, {this, &SelectDecoratePanel::RefreshDecorateItemList});
}

void SelectDecoratePanel::addOption(int decorateId) {
    // Taken before the push, so the first option gets 0. The click handler keeps this number,
    // which therefore has to match the option's place in the list.
    const int index = static_cast<int>(_currentDecorateList.size());
    const Ref<Node> option = _decorateItem->clone(_itemParent);
    option->setActive(true);
    option->getOrAdd<MyButton>()->onClick.add({this, [this, index] { onOptionClick(index); }});
    _currentDecorateList.push_back(option->get<UISelectDecorateItem>());
    _currentDecorateList.back()->UpdateItem(_ancientStepData, decorateId, index);
}

void SelectDecoratePanel::onOptionClick(int index) {
    setSelectDecorateIndex(index);
    TeacherManager::ins().finishSpecial(TeacherType::Special_SelectDecorateClick);
    TeacherManager::ins().checkSpecial(TeacherType::Special_ConfirmDecorateClick, _confirmButton->node());
}

void SelectDecoratePanel::setSelectDecorateIndex(int index) {
    // Stores the new index and compares the old one with it. Going from 0 to 2 carries on, while a
    // second click on 2 stops here and emits nothing.
    if (std::exchange(_selectDecorateIndex, index) == index) return;
    showSelection();
    EEvent::ins().Emit(EEventName::OnDecorateSelectIndexChange, _ancientStepData.AncientID(), _ancientStepData.Step(),
                       index);
}

void SelectDecoratePanel::showSelection() {
    _confirmButton->setActive(_selectDecorateIndex != -1);
    for (int i = 0; i < std::ssize(_currentDecorateList); ++i) {
        _currentDecorateList[i]->SetSelectCoverVisiable(i == _selectDecorateIndex);
    }
}

void SelectDecoratePanel::RefreshDecorateItemList() {
    // Options that are off offer hide themselves but stay in the list, so the indices do not
    // shift.
    for (const Ref<UISelectDecorateItem>& option : _currentDecorateList) option->RefreshItem();
}

void SelectDecoratePanel::OnConfirmClick() {
    // Ignores clicks that land while the tray is leaving.
    if (*openPanel != this) return;
    TeacherManager::ins().finishSpecial(TeacherType::Special_ConfirmDecorateClick);
    const int index = _selectDecorateIndex;
    // An index outside the list has no option to buy or to log, so confirm, which reads the list
    // with at, is bypassed.
    if (index < 0 || index >= std::ssize(_currentDecorateList)) return close(true, index);

    const Ref<UISelectDecorateItem> option = _currentDecorateList[index];
    if (option->IsDecorateUnlock()) return confirm(index);
    // The tray stays open during the purchase, and confirm runs only if the payment succeeds.
    option->TryBuyDecorate({this, [this, index] { confirm(index); }});
}

// The logged name counts decorations from 1: step 3 with index 0 gives "thumb_3_1". The ad comes
// after close, when the close callback has already run, and a reselection shows none.
void SelectDecoratePanel::confirm(int index) {
    LogEvent::ins().Room_Decorative_Choices(_ancientStepData.AncientID(),
                                            fmt::format("thumb_{0}_{1}", _ancientStepData.Step(), index + 1),
                                            _currentDecorateList.at(index)->unlockType(), _ancientStepData.IsExtra());
    close(true, index);
    if (cf_const::values().interPlayInBuilding && !_isReSelect) {
        Ads::interstitialShow(ADPlacementInterstitial::AdBuilding);
    }
}

void SelectDecoratePanel::close(bool confirmed, int index) {
    // Clearing openPanel first makes a repeated close do nothing. It also lets the callback open
    // another tray without destroying this one in mid-animation.
    if (*openPanel != this) return;
    *openPanel = nullptr;
    self().setInputMode(InputMode::Swallow);
    tween::moveLocalY(node(), -tray->height(), leaveSeconds).ease(Ease::InBack);
    tween::fade(node(), 0, leaveSeconds).ease(Ease::InQuad).onComplete({node(), &Node::destroy});
    // Runs right after the animation starts, not when it ends; the node goes when the fade
    // completes.
    _closeEvent(confirmed, index);
}
