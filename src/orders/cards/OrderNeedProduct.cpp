/*
 * Shows one wanted product of an order card: `init` sets the icon and lets the node grow from
 * nothing, `refresh` switches the marks, and `close` shrinks it away. A click only raises news
 * with the product's id, and the listeners decide what follows. `init` has to come first, because
 * `getPos` reads the row whose address it keeps.
 */
#include "orders/cards/OrderNeedProduct.h"

#include "assets/textures/ProductIconPack.h"
#include "assets/textures/TextureLoader.h"
#include "board/live/GBattle.h"
#include "config/rows/ProductRows.h"
#include "orders/OrderNews.h"
#include "platform/animation/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

COMPONENT(OrderNeedProduct);

namespace {

constexpr float growSeconds = 0.3f;

}  // namespace

void OrderNeedProduct::init(const GBattle& battle, const cfbt_product& product) {
    cfg = &product;
    const Ref<Image> icon = self().get<Image>("icon");
    TextureLoader& textures = TextureLoader::ins();
    // The icon pack is the fallback for a product that the first call turns down.
    if (!textures.SetGoldBlackProduct(product.id, icon)) {
        textures.SetProductIconByRawImage(battle.productIconPack(), product.productLineID, product.id, icon);
    }
    self().get<Button>()->onClick.add(
        [id = product.id] { OrderNews::raise({.kind = OrderNews::Kind::ProductAsked, .productId = id}); });
    self().setScale(0);
    tween::scale(node(), 1, growSeconds).ease(Ease::OutBack);
}

void OrderNeedProduct::refresh(bool has, bool hasDirectBuy, bool hasSubmit) {
    showMark("has1", has);
    showDirectBuy(hasDirectBuy);
    showMark("submit", hasSubmit);
}

void OrderNeedProduct::showDirectBuy(bool isShown) {
    showMark("directBuy", isShown);
}

void OrderNeedProduct::showMark(std::string_view name, bool isShown) {
    if (const Ref<Node> mark = self().find(name)) mark->setActive(isShown);
}

std::optional<Vec2> OrderNeedProduct::getPos(int productId) const {
    return cfg->id == productId ? std::optional(self().worldPosition()) : std::nullopt;
}

void OrderNeedProduct::close() {
    // The growth begun in `init` may still be running and would pull the scale the other way.
    tween::killAll(node());
    tween::scale(node(), 0, growSeconds);
}
