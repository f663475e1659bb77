/*
 * Shows the waiting items as a pile in which only the front one is visible. Adding and removing
 * keep three things in step: the list, the number on the pile and the card's place in the strip. A
 * tap sends the front item to the map.
 */
#include "board/items/DeskContent.h"

#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/views/ViewProduct.h"
#include "board/views/ViewProductOperate.h"
#include "enums/TeacherType.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogEvent.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(DeskContent);

void DeskContent::onCreate() {
    btn->onClick.add({this, &DeskContent::placeFrontItem});
}

void DeskContent::onEnable() {
    // Catches up on a raise that was asked for while the card was hidden.
    if (std::exchange(needTop, false)) setTopLayer();
}

void DeskContent::placeFrontItem() {
    if (deskProducts.empty()) return;
    battle->viewProductOperate->clearBackProduct();
    Ref(deskProducts.front())->changePutState(ProductPutState::Map);
    TeacherManager::ins().finishSpecial(TeacherType::Special_DeskClick);
}

void DeskContent::add(Product& product) {
    isShow = true;
    deskProducts.emplace_back(&product);

    const Ref<Node> view = product.node();
    view->setParent(point, false);
    view->setLocalPosition({0, 0});
    // Only a lone item is shown; a second one stays hidden until remove brings it to the front.
    view->setActive(deskProducts.size() == 1);
    addToOrderContent();
    TeacherManager::ins().checkSpecial(TeacherType::Special_DeskClick, btn->node());
}

void DeskContent::addToOrderContent() {
    self().moveToLast();
    showCount();
    enterStrip();
}

void DeskContent::remove(Product& product, bool immediately) {
    if (std::erase(deskProducts, &product) == 0) return;
    // The item leaves the pile's node and lives on under the board's root.
    product.view->moveUnder(battle->rootTrans);
    showCount();

    if (deskProducts.empty()) {
        isShow = false;
        leaveStrip(immediately);
    } else {
        deskProducts.front()->setActive(true);
        deskProducts.front()->view->bornAnim();
    }
    LogEvent::ins().RewardPop_Click(static_cast<int>(deskProducts.size()));
}

void DeskContent::showCount() {
    num->setText(std::to_string(deskProducts.size()));
    // A single item needs no number, so the count appears from 2 on.
    num->node()->parent()->setActive(deskProducts.size() > 1);
}

void DeskContent::setTopLayer() {
    needTop = !self().isActiveInHierarchy();
    if (!needTop) GUIManager::AddCanvasRaycaster(node(), GLayer::DeskContent);
}

void DeskContent::removeTopLayer() {
    // Also drops a raise that still waits for the next enable.
    needTop = false;
    GUIManager::RemoveCanvasRaycaster(node());
}
