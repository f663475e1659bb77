/*
 * Passes the rules' questions on to the layers and the pop manager, whose headers stay out of
 * `ShownScreens.h`.
 */
#include "shell/ui/ShownScreens.h"

#include "shell/ui/BaseLayer.h"
#include "shell/ui/GUIManager.h"

bool ShownScreens::layerIs(MainLayerTypes layer) {
    return BaseLayer::IsLayer(layer);
}

bool ShownScreens::noPopShown() {
    return GUIManager::popIsEmpty();
}

bool ShownScreens::autoPopMayShow() {
    return GUIManager::IsCanAutoPop();
}
