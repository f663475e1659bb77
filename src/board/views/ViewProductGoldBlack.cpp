/*
 * Draws a card from its gold-black row, not from the item's own id, then runs the shared birth
 * animation.
 */
#include "board/views/ViewProductGoldBlack.h"

#include "assets/textures/TextureLoader.h"
#include "board/items/Product.h"
#include "config/rows/ProductRows.h"

COMPONENT(ViewProductGoldBlack);

void ViewProductGoldBlack::init() {
    const cfbt_productGoldBlack& card = *product->productGoldBlackCfg();
    showIcon(card.whriteLine, card.whriteProductId);
    TextureLoader::ins().SetProductQuality(qualityBg, card.quality);
    ViewProduct::init();
}
