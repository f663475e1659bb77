/*
 * Draws the icon from the item's own line and id, then runs the shared birth animation.
 */
#include "board/views/ViewProductBlock.h"

#include "board/items/Product.h"
#include "config/rows/ProductRows.h"

COMPONENT(ViewProductBlock);

void ViewProductBlock::init() {
    showIcon(product->cfg()->productLineID, product->id());
    ViewProduct::init();
}
