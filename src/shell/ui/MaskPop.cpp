/*
 * Makes the sheet as its parent's first child, so that it lies behind the dialog, and fades it
 * out.
 */
#include "shell/ui/MaskPop.h"

#include "framework/motion/ActionFade.h"
#include "shell/ui/GUIManager.h"

COMPONENT(MaskPop);

Ref<MaskPop> MaskPop::create(const Ref<Node>& pa) {
    const Ref<Node> mask = GUIManager::make("MaskPop", pa);
    mask->moveToFirst();
    return mask->get<MaskPop>();
}

void MaskPop::close(float time) {
    actFade->fade(time, 0, {}, true);
}
