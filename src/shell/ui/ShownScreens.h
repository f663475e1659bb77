#pragma once

#include "enums/MainLayerTypes.h"

// What a rule may ask of the screens without including one: which main layer is open, and which dialogs show. The
// layers and the pop manager answer it.
namespace ShownScreens {

// Whether the open main layer is of that kind.
bool layerIs(MainLayerTypes layer);
// Whether no dialog is shown.
bool noPopShown();
// Whether a dialog that was queued now would show at once.
bool autoPopMayShow();
// Whether a dialog of exactly that class is shown. The rule declares the class and names it; the dialog lets rules
// ask after it with `SHOWN_DIALOG(Class);` in its own .cpp, so that a class misspelt or gone fails to build.
template <class Dialog>
bool popShown();

}  // namespace ShownScreens
