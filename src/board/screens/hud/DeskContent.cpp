/*
 * Presents the desk's waiting items as one card in the order strip, with only the front item
 * visible and a number for the pile. The desk owns the list; add and remove are called after it
 * has changed, and read its size to decide what to show. A tap moves the front item to the map.
 */
#include "board/screens/hud/DeskContent.h"

#include "board/items/Desk.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/views/ViewProduct.h"
#include "board/views/ViewProductOperate.h"
#include "enums/TeacherType.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(DeskContent);

void DeskContent::onCreate() {
    btn->onClick.add({this, &DeskContent::placeFrontItem});
}

void DeskContent::onEnable() {
    // Carries out a raise that was asked for while the card was hidden.
    if (std::exchange(needTop, false)) setTopLayer();
}

void DeskContent::placeFrontItem() {
    const auto& waiting = battle->desk().products();
    if (waiting.empty()) return;
    battle->viewProductOperate()->clearBackProduct();
    // The list is held by reference and may lose its front during this call, so a reference of its
    // own keeps the item alive until the call returns.
    Ref(waiting.front())->changePutState(ProductPutState::Map);
    TeacherManager::ins().finishSpecial(TeacherType::Special_DeskClick);
}

void DeskContent::add(Product& product) {
    isShow = true;

    const Ref<Node> view = product.node();
    view->setParent(frontSpot, false);
    view->setLocalPosition({0, 0});
    // The new item is already counted. The first finds a size of 1 and is shown; the second finds
    // 2 and stays hidden behind the first.
    view->setActive(battle->desk().products().size() == 1);
    addToOrderContent();
    TeacherManager::ins().checkSpecial(TeacherType::Special_DeskClick, btn->node());
}

void DeskContent::addToOrderContent() {
    self().moveToLast();
    showCount();
    enterStrip();
}

void DeskContent::remove(Product& product, bool immediately) {
    // Moves the view out of the card first, or it would vanish along with the card when that is
    // hidden.
    product.view()->moveUnder(battle->rootTrans());
    showCount();

    const auto& waiting = battle->desk().products();
    if (waiting.empty()) {
        isShow = false;
        leaveStrip(immediately);
    } else {
        waiting.front()->setActive(true);
        waiting.front()->view()->bornAnim();
    }
}

void DeskContent::showCount() {
    const size_t count = battle->desk().products().size();
    num->setText(std::to_string(count));
    // The badge around the number shows from two items on.
    num->node()->parent()->setActive(count > 1);
}

void DeskContent::setTopLayer() {
    // A card hidden in the hierarchy only notes the wish, and onEnable fulfils it.
    needTop = !self().isActiveInHierarchy();
    if (!needTop) GUIManager::AddCanvasRaycaster(node(), GLayer::DeskContent);
}

void DeskContent::removeTopLayer() {
    needTop = false;
    GUIManager::RemoveCanvasRaycaster(node());
}
