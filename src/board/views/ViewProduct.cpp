/*
 * Holds what the views of items share: the animation at birth, the bubble parts, the order tag and
 * the layer while an item moves. A change of state ends in `checkOrderTag`, which a kind of view
 * may override. The item is read through `product`, which must be set before a state or an icon is
 * shown.
 */
#include "board/views/ViewProduct.h"

#include "assets/textures/ProductIconPack.h"
#include "assets/textures/TextureLoader.h"
#include "board/grid/MapTile.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductTagManager.h"
#include "platform/animation/Animator.h"
#include "shell/ui/GUIManager.h"

COMPONENT(ViewProduct);

namespace {

constexpr float bornScale = 0.3f;
constexpr float bornSeconds = 0.2f;

}  // namespace

void ViewProduct::init() {
    bornAnim();
}

void ViewProduct::changeState(ProductState state) {
    // These parts are optional, as not every kind of view has them.
    if (stateBubble) stateBubble->setActive(product->isBubble());
    if (bubbleAdObj) bubbleAdObj->setActive(state == ProductState::BubbleAd);
    if (iconAnim) {
        iconAnim->setEnabled(product->isBubble());
        if (product->isBubble()) iconAnim->play("ProductBubble");
    }
    checkOrderTag();
}

void ViewProduct::checkOrderTag() {
    // A late call for a destroyed item must not enter its tag again.
    if (product->isDestroyed()) return;
    ProductTagManager& tags = *product->battle->productTagManager();
    if (product->isOpenOnMap()) {
        tags.tagAdd(product->id(), product->entityId());
    } else {
        tags.tagRemove(product->id(), product->entityId());
    }
    if (product->tile()) product->tile()->checkOrder();
}

void ViewProduct::showIcon(int line, int id) {
    TextureLoader::ins().SetProductIconByRawImage(product->battle->productIconPack(), line, id, icon);
}

void ViewProduct::setRaycastTarget(bool isTrue) {
    self().setHittable(isTrue);
}

void ViewProduct::bornAnim() {
    // Starts at 0.3 of the size and reaches full size in 0.2 seconds; `OutBack` swells a little
    // past it first.
    self().setScale(bornScale);
    tween::scale(node(), 1, bornSeconds).ease(Ease::OutBack);
}

void ViewProduct::SetLayerTop(bool isBag) {
    // A view that already has a layer keeps it, so the first lift decides until the layer is
    // removed.
    if (GUIManager::getSortLayer(node()) >= 1) return;
    GUIManager::AddCanvasRaycaster(node(),
                                   isBag || product->battle->isTower() ? GLayer::ProductBag : GLayer::ProductMove);
}

// Also lowers an item that a guide has lifted higher; the guide lifts it again while it lasts.
void ViewProduct::RecoverLayer() {
    if (GUIManager::getSortLayer(node()) >= static_cast<int>(GLayer::ProductMove)) {
        GUIManager::RemoveCanvasRaycaster(node());
    }
}

void ViewProduct::moveUnder(const Ref<Node>& parent) {
    // Read under the old parent and written back under the new one; after the move the old place
    // would be lost.
    const Vec2 position = self().canvasPosition();
    self().setParent(parent, false);
    self().setCanvasPosition(position);
}
