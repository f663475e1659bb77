/*
 * Fills one slot with an item, a price or nothing. For an item it moves the item's real view under
 * holder, and handBack later moves it to the board's hiding place. Cells are reused, so clear
 * resets the parts and the click handlers are replaced instead of added.
 */
#include "board/screens/bag/BagSlotCell.h"

#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/views/ViewProduct.h"
#include "board/views/ViewProductOperate.h"
#include "economy/rewards/RewardUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

COMPONENT(BagSlotCell);

void BagSlotCell::clear() {
    handBack();
    takeBtn->setEnabled(false);
    info->setActive(false);
    buy->setActive(false);
}

void BagSlotCell::handBack() {
    const Ref<Product> item = std::exchange(product, nullptr);
    // Another part of the game may have moved the view already; only one still under holder is
    // this cell's to return.
    const bool isHeld = item && item->view()->node()->parent() == holder;
    if (isHeld && item->battle && item->battle->bagHideTrans()) item->view()->moveUnder(item->battle->bagHideTrans());
}

void BagSlotCell::showItem(const Ref<Product>& item, Callback<> onTap) {
    product = item;
    const Ref<Node> view = item->view()->node();
    view->setParent(holder, false);
    view->setLocalPosition({0, 0});
    view->setActive(true);

    takeBtn->setEnabled(true);
    takeBtn->onClick.replace(std::move(onTap));
    info->setActive(true);
    // Keeps just the id, so the handler does not hold on to the item.
    info->onClick.replace([id = item->id()] { RewardUtils::openMergeChain(id, false); });
}

void BagSlotCell::showPrice(int gems, Callback<> onBuy) {
    buy->setActive(true);
    buy->onClick.replace(std::move(onBuy));
    price->setText(std::to_string(gems));
}

bool BagSlotCell::takeOut() {
    // An order may have taken the item, or a shrinking bag moved it out, since the cell was filled.
    const bool isStillHere = product && !product->isDestroyed() && product->view()->node()->parent() == holder;
    if (isStillHere) {
        product->battle->viewProductOperate()->clearBackProduct();
        // On failure the cell stays filled and can be tapped again.
        if (!product->changePutState(ProductPutState::Map, false)) return false;
    }
    // An item that had already gone also counts as taken out, which lets the caller drop its
    // entry.
    clear();
    return true;
}
