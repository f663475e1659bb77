/*
 * Runs the bar with the counters for gold, gems and energy, the settings and the store. Other code
 * reaches the one living bar through static methods, which do nothing while there is none. What
 * the bar needs to know of the board and the store it asks through the installed hooks. Callers
 * can raise the bar above the dialogs with setTopLayer and give the handle back with
 * removeTopLayer. Level, layer and item changes lead to redraws that decide which buttons show.
 */
#include "shell/topbar/TopBar.h"

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "framework/time/GTimer.h"
#include "platform/core/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/dialogs/StoryTip.h"
#include "shell/settings/SettingPanel.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(TopBar);

namespace {

constexpr float redrawDelay = 0.01f;

PerRun<Ref<TopBar>> liveBar;
// Called without a check, so they must be in place before the bar starts: start() already reaches
// them through changeLayer() and onLevelUp().
PerRun<TopBar::Hooks> installed;

bool isStoreUnlocked() {
    return DB::User().Level >= cf_const::values().storeOpenLevel;
}

bool boardHasStore() {
    return installed->boardHasStore();
}

bool boardBusy() {
    return installed->boardBusy();
}

bool couldUseEnergy() {
    const MyItemType kind = installed->boardEnergy();
    // With a cap of 100, 99 allows a refill and 100 doesn't; while energy is infinite the amount
    // doesn't matter. The board decides which kind of energy is meant.
    return !DB::User().isEnergeInfinite(kind) && DB::User().getItem(kind) < installed->energyRefillCap();
}

}  // namespace

TopBar::Hooks& TopBar::hooks() {
    return *installed;
}

Ref<TopBar> TopBar::ins() {
    return *liveBar;
}

void TopBar::onCreate() {
    *liveBar = this;
}

void TopBar::start() {
    settingBtn->onClick.add([] { GUIManager::addPop<SettingPanel>(); });
    starBtn->onClick.add({this, &TopBar::starClick});
    storeBtn->onClick.add({this, &TopBar::storeClick});
    goldAdd->onClick.add({this, &TopBar::addClick});
    gemsAdd->onClick.add({this, &TopBar::addClick});
    energyAdd->onClick.add({this, &TopBar::energyClick});
    energyTap->onClick.add({this, [this] { counterClick(MyItemType::Energy); }});
    goldTap->onClick.add({this, [this] { counterClick(MyItemType::Gold); }});
    gemsTap->onClick.add({this, [this] { counterClick(MyItemType::Gems); }});

    EEvent::ins().On(EEventName::LevelUp, {this, &TopBar::onLevelUp});
    EEvent::ins().On(EEventName::IsShowTopBarAllBtns, {this, &TopBar::setAllAddButtonsVisual});
    EEvent::ins().On(EEventName::OnSellProduct, {this, &TopBar::onSellProduct});
    DB::User().onChangeItemAdd({this, &TopBar::onChangeItem});

    // Finds the bar through ins(), so it relies on onCreate() having registered it.
    changeLayer();
    setDay();
}

void TopBar::onDestroy() {
    // The events and the player's data outlive the bar, so each binding from start() is taken back
    // here.
    EEvent::ins().Off(EEventName::LevelUp, {this, &TopBar::onLevelUp});
    EEvent::ins().Off(EEventName::IsShowTopBarAllBtns, {this, &TopBar::setAllAddButtonsVisual});
    EEvent::ins().Off(EEventName::OnSellProduct, {this, &TopBar::onSellProduct});
    DB::User().onChangeItemRemove({this, &TopBar::onChangeItem});
}

void TopBar::changeLayer() {
    const Ref<TopBar> bar = ins();
    if (!bar) return;
    bar->settingBtn->setActive(!BaseLayer::IsLayer(MainLayerTypes::Battle));
    bar->onLevelUp();
    // Coming home brings back the ordinary energy counter, whichever kind was shown before.
    if (BaseLayer::IsLayer(MainLayerTypes::Home)) setEnergyType(MyItemType::Energy);
}

void TopBar::setEnergyType(MyItemType tp) {
    const Ref<TopBar> bar = ins();
    if (!bar) return;
    bar->energyObj->setActive(tp == MyItemType::Energy);
    bar->energyExtraObj->setActive(tp == MyItemType::EnergyExtra);
}

void TopBar::setDay() {
    if (const Ref<TopBar> bar = ins()) {
        // Never shows a day below 1, even when the order data still gives 0.
        bar->dayTxt->setText(std::to_string(std::max(1, DB::Order().GetDay(BattleType::battle))));
    }
}

void TopBar::setDayShow(bool show) {
    if (const Ref<TopBar> bar = ins()) bar->dayBtn->setActive(show);
}

void TopBar::setStoreShow() {
    if (const Ref<TopBar> bar = ins()) bar->onLevelUp();
}

int TopBar::setTopLayer() {
    const Ref<TopBar> bar = ins();
    // 0 stands for no bar; otherwise the handle is a fresh number that the caller gives back to
    // removeTopLayer.
    if (!bar) return 0;
    GUIManager::AddCanvasRaycaster(bar->content, GLayer::Top);
    return bar->topIndex.emplace_back(++bar->hand);
}

void TopBar::removeTopLayer(int handle, bool redraw) {
    const Ref<TopBar> bar = ins();
    if (!bar) return;
    // Waits a frame, so that a handle taken in the same frame already counts, and release() sees
    // which dialogs are then left.
    GTimer::ins().addFrameDelay({bar, [=] { bar->release(handle, redraw); }}, 1, "topbar removeTopLayer");
}

void TopBar::clearAllTopLayer() {
    if (const Ref<TopBar> bar = ins()) bar->lower();
}

void TopBar::release(int handle, bool redraw) {
    std::erase(topIndex, handle);
    // Stays raised only while another handle is held and a dialog is open. With handles 1 and 2,
    // giving back 1 keeps the bar up under an open dialog; with no dialog left, 2 is dropped as
    // well.
    if (!topIndex.empty() && !GUIManager::popIsEmpty()) return;
    lower();
    if (!redraw) return;
    content->setActive(false);
    // Switches the content off and, a moment later, on again to have it drawn anew.
    GTimer::ins().addDelay({this, [this] { content->setActive(true); }}, redrawDelay, "topbar redraw");
}

void TopBar::lower() {
    topIndex.clear();
    GUIManager::RemoveCanvasRaycaster(content);
}

void TopBar::onLevelUp() {
    // Also runs on layer changes and setStoreShow(), not just on a new level. The store button
    // belongs to the battle layer, while the "+" buttons don't ask for the layer.
    const bool hasStoreButton = BaseLayer::IsLayer(MainLayerTypes::Battle) && isStoreUnlocked() && boardHasStore();
    storeBtn->setActive(hasStoreButton);
    setAllAddButtonsVisual(true);
    if (hasStoreButton) {
        TeacherManager::ins().checkSpecial(TeacherType::Special_OpenStore, storeBtn->node());
        installed->readyStore();
    }
    installed->refreshWeeklyCard(uIWeeklyCardButton);
    checkStoreRed();
}

void TopBar::setAllAddButtonsVisual(bool show) {
    // True means as far as allowed: level and board can still keep the buttons hidden. False hides
    // them in any case.
    const bool canBuy = show && isStoreUnlocked() && boardHasStore();
    goldAdd->setActive(canBuy);
    gemsAdd->setActive(canBuy);
    energyAdd->setActive(canBuy && couldUseEnergy());
}

void TopBar::onChangeItem(MyItemType kind, int /*all*/, int /*changed*/, const std::string& /*tag*/) {
    using enum MyItemType;
    // Only the four kinds of energy can change whether a refill makes sense; gold and gems don't
    // touch this button.
    if (kind != Energy && kind != EnergyExtra && kind != EnergyInfinite && kind != EnergyExtraInfinite) return;
    energyAdd->setActive(couldUseEnergy() && isStoreUnlocked());
}

void TopBar::checkStoreRed() {
    // The mark stays on until the store has been visited through its own button; after that it
    // depends on news from the board.
    storeRed->setActive(!firstStoreRedShow || installed->boardStoreNews());
}

// A sold generator can be bought back, which is worth a guide; a chest cannot.
void TopBar::onSellProduct(int productId) {
    const cfbt_productCreator* creator = DataCfg::cfbt_productCreators().find(productId);
    if (!creator || creator->type == ProductCreatorType::Box) return;
    TeacherManager::ins().checkSpecial(TeacherType::Special_RepoClickButtonStore, storeBtn->node());
}

void TopBar::starClick() {
    if (!boardBusy()) installed->openLevelUp();
}

void TopBar::storeClick() {
    if (boardBusy() || installed->storeOpen()) return;
    // The "+" buttons are hidden while the store is up and come back through the callback handed
    // to openStore.
    setAllAddButtonsVisual(false);
    TeacherManager::ins().finishSpecial(TeacherType::Special_OpenStore);
    TeacherManager::ins().finishSpecial(TeacherType::Special_RepoClickButtonStore);
    installed->openStore({this, [this] {
                              firstStoreRedShow = true;
                              checkStoreRed();
                              setAllAddButtonsVisual(true);
                          }});
}

// The counters are no buttons of their own: a tap does what the "+" beside would, or says why there is none.
void TopBar::counterClick(MyItemType kind) {
    if (boardBusy()) return;
    const Ref<Button> add = kind == MyItemType::Energy ? energyAdd : kind == MyItemType::Gold ? goldAdd : gemsAdd;
    // Passes the tap to the "+" button itself, so its own handler decides what happens.
    if (add->node()->isActiveInHierarchy()) return add->raiseClick();
    // The reasons go from the broadest to the narrowest: level too low, no store on this board,
    // then full energy. Gold and gems have no third reason, so the tap may pass without a word.
    if (!isStoreUnlocked())
        return StoryTip::show(0, formatText(GWord::get("StoreOpensAtLevel"), cf_const::values().storeOpenLevel));
    if (!boardHasStore()) return StoryTip::show(0, GWord::get("NoStoreHere"));
    if (kind == MyItemType::Energy) StoryTip::show(0, GWord::get("EnergyIsFull"));
}

void TopBar::addClick() {
    if (installed->storeOpen()) return;
    setAllAddButtonsVisual(false);
    installed->openStore({this, [this] { setAllAddButtonsVisual(true); }});
    LogEvent::ins().Home_Button_Click(Home_Button_Type::ShopButton);
}

void TopBar::energyClick() {
    installed->openEnergy();
}
