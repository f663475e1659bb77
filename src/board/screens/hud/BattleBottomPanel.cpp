/*
 * Runs the buttons of the board's bottom panel: the bag, the way home and the gold-black exchange.
 * The start connects the buttons and events, then gives the guides, the bag button and the bag
 * hint their first state. Later on, level-ups and a change to the battle layer lead to onLevelUp,
 * and gains of gold lead to checkTeacher. The clicks open the dialogs or leave the board, and
 * finish the guides that pointed at them.
 */
#include "board/screens/hud/BattleBottomPanel.h"

#include "board/input/ProductMoveTrigger.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductSearchManager.h"
#include "board/screens/bag/Bag.h"
#include "board/screens/goldblack/GoldBlackExchangePanel.h"
#include "board/screens/info/MergeGraph.h"
#include "board/views/ViewProduct.h"
#include "config/cf_const.h"
#include "data/player/User.h"
#include "enums/GEnum.h"
#include "enums/TeacherType.h"
#include "framework/events/EEvent.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "rooms/screens/GameAncient.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(BattleBottomPanel);

namespace {

bool isBagUnlocked() {
    return DB::User().Level >= cf_const::values().bagOpenLevel;
}

}  // namespace

Ref<BattleBottomPanel> BattleBottomPanel::ins() {
    const Ref<GBattle> battle = GBattle::ActiveBattle();
    return battle ? battle->battleBottomPanel() : nullptr;
}

void BattleBottomPanel::start() {
    bagBtn->onClick.add({this, &BattleBottomPanel::bagClick});
    if (backBtn) backBtn->onClick.add({this, &BattleBottomPanel::backClick});
    if (goldBlackExchangeBtn) {
        goldBlackExchangeBtn->onClick.add({this, &BattleBottomPanel::GoldBlackExchangeClick});
        goldBlackExchangeBtn->setActive(battle->isGoldBlack());
    }
    DB::User().onChangeItemAdd({this, &BattleBottomPanel::onItemChanged});
    if (battle->config().HasBag) EEvent::ins().On(EEventName::LevelUp, {this, &BattleBottomPanel::onLevelUp});

    checkTeacher();
    onLevelUp();
    setBagAnim(false);
}

void BattleBottomPanel::changeLayer() {
    if (BaseLayer::IsLayer(MainLayerTypes::Battle)) onLevelUp();
}

void BattleBottomPanel::onItemChanged(MyItemType kind, int, int change, const std::string&) {
    // Spending is ignored; only a gain of gold can bring up the guide to the way home.
    if (GEnum::isGoldAllItemType(kind) && change > 0) checkTeacher();
}

void BattleBottomPanel::checkTeacher() const {
    // Items can change while another layer is shown, when the guide would point at a button that
    // the player cannot see.
    if (backBtn && isRunning() && BaseLayer::IsLayer(MainLayerTypes::Battle)) {
        TeacherManager::ins().checkBuild(TeacherType::Special_Build_HomeClick, backBtn->node());
    }
}

// Despite its name this is the general refresh of the bag button, which start and changeLayer use
// as well.
void BattleBottomPanel::onLevelUp() {
    bagBtn->setActive(battle->config().HasBag && isBagUnlocked() && !BaseLayer::IsLayer(MainLayerTypes::Home));
    // The guide leads an item to the bag button, so it has to wait until that button is shown.
    if (!bagBtn->isRunning()) return;
    if (const Ref<Node> item = battle->productSearchManager()->findBagTeacherProductTrans(BagType::Common)) {
        TeacherManager::ins().checkSpecial(TeacherType::Special_MoveBag, item, bagBtn->node());
    }
}

// breatheBagProduct remembers which item is moving, so that the same one is stopped later. Below
// the bag's level the call does nothing.
void BattleBottomPanel::setBagAnim(bool isShow) {
    if (!isBagUnlocked()) return;
    bagAnim->setActive(isShow);
    if (!isShow) {
        if (breatheBagProduct) std::exchange(breatheBagProduct, {})->view()->unBreathe();
        return;
    }
    // Repeated calls keep the first item; picking again would leave it moving with nothing to stop
    // it.
    if (breatheBagProduct) return;
    const auto candidates = battle->productSearchManager()->findCanOrderProducts(false, false).open;
    // Without a candidate the animation of the bag still runs, only no item joins in.
    if (candidates.empty()) return;
    breatheBagProduct = Random::shared().pick(candidates);
    breatheBagProduct->view()->BreatheBag();
}

void BattleBottomPanel::checkBagRed() {
    const bool hasReissued = !battle->productManager()->getBagReissueProducts().empty();
    bagRed->setActive(hasReissued);
    // The guide starts only while reissued items wait in the bag, the same condition that shows
    // the red dot.
    if (hasReissued) TeacherManager::ins().checkSpecial(TeacherType::Special_BagReClick, bagBtn->node());
}

void BattleBottomPanel::backClick() {
    if (ProductMoveTrigger::HasOneOperation()) return;
    // The board is left before the other scene is loaded.
    battle->exit(true);
    GameAncient::load();
    TeacherManager::ins().finishSpecial(TeacherType::Special_Build_HomeClick);
}

void BattleBottomPanel::bagClick() {
    if (ProductMoveTrigger::HasOneOperation()) return;
    TeacherManager& teacher = TeacherManager::ins();
    teacher.finishSpecial(TeacherType::Special_BagClick);
    teacher.finishSpecial(TeacherType::Special_MoveBag);
    // The type has to be set before the bag is added, so that the bag can find it when it opens.
    // It is set only if this click finished the guide for reissued items.
    if (teacher.finishSpecial(TeacherType::Special_BagReClick)) *Bag::willType = BagType::ReCreator;
    GUIManager::addPop<Bag>({this, &BattleBottomPanel::checkBagRed})->setHolder(battle);
}

void BattleBottomPanel::infoClick() {
    GUIManager::addPop<MergeGraph>();
}

void BattleBottomPanel::GoldBlackExchangeClick() {
    GUIManager::addPop<GoldBlackExchangePanel>();
    TeacherManager::ins().finishSpecial(TeacherType::Special_OpenGoldBlackExchange);
}
