/*
 * Wires both buttons of a dialog to `close`; nothing in it is filled by code.
 */
#include "board/screens/info/SpecialProductMergeInfo.h"

#include "platform/ui/Button.h"

COMPONENT(SpecialProductMergeInfo);

void SpecialProductMergeInfo::setup() {
    closeButton->onClick.add({this, &SpecialProductMergeInfo::close});
    closeButtonBg->onClick.add({this, &SpecialProductMergeInfo::close});
}
