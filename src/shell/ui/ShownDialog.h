#pragma once

#include "shell/ui/GUIManager.h"
#include "shell/ui/ShownScreens.h"

// For the .cpp of a dialog that rules ask after through `ShownScreens::popShown<Class>()`.
template <class Dialog>
bool ShownScreens::popShown() {
    return GUIManager::findPop<Dialog>();
}

#define SHOWN_DIALOG(Class) template bool ShownScreens::popShown<Class>()
