#pragma once

#include <string_view>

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
// Whether a dialog of exactly that class is shown.
bool popShown(std::string_view className);

}  // namespace ShownScreens
