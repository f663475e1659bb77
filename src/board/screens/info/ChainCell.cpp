/*
 * Copies a template cell into a list and sets its picture, question mark and arrow.
 */
#include "board/screens/info/ChainCell.h"

#include "assets/textures/TextureLoader.h"
#include "platform/ui/Image.h"

COMPONENT(ChainCell);

Ref<ChainCell> ChainCell::copyInto(const Ref<Node>& parent) const {
    const Ref<Node> copy = self().clone(parent);
    copy->setActive(true);
    return copy->get<ChainCell>();
}

void ChainCell::show(int productId, bool isKnown) const {
    self().setState("unknown", !isKnown);
    icon->setActive(isKnown);
    no->setActive(!isKnown);
    if (isKnown) TextureLoader::ins().SetProductIconById(productId, icon);
}

void ChainCell::setPlace(int index, int count) const {
    const int number = index + 1;
    // With 7 items in rows of 5, the cells numbered 1 to 4 and 6 get an arrow; 5 ends its row and
    // 7 ends the line.
    arrow->setActive(number < count && number % RowCount != 0);
}
