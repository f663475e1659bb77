#include "chance/slot/screens/SlotPanel.h"
#include "lab/gallery/Gallery.h"
#include "shell/ui/GUIManager.h"

GALLERY(SlotPanel) {
    SlotPanel::openFreeSpin("Gallery");
}

GALLERY(SlotPanelSpinning) {
    SlotPanel::openFreeSpin("Gallery");
    game.wait(0.5);
    player.tap("SlotPanel/freeBtn");
    game.wait(2.2);
}
