/*
 * Switches a list's arrow and background height between open and closed, and sets an option's mark
 * from its toggle at the start, before any change has been reported.
 */
#include "framework/widgets/DropDownTemplate.h"

#include "framework/utils/TransformExtend.h"
#include "platform/ui/Toggle.h"

COMPONENT(DropDownTemplate);
COMPONENT(DropDownItem);

void DropDownTemplate::showOpen(bool isOpen) {
    constexpr float itemsWhenOpen = 6;
    if (upArrow) upArrow->setActive(isOpen);
    // An itemHeight of 80 gives 480 open and 80 closed.
    if (background) RectSizeExtend::SetHeight(background, isOpen ? itemsWhenOpen * itemHeight : itemHeight);
}

void DropDownItem::start() {
    if (const Ref<Toggle> toggle = self().get<Toggle>()) showSign(toggle->isOn());
}
