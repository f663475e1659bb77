/*
 * Registers pictures of the developer panel at tabs 1 to 8, and of the log opened from it. The
 * entries share placePanel, which builds the panel on a new node and picks the tab.
 */
#include "devtools/DevAssistantGUI.h"
#include "lab/gallery/Gallery.h"
#include "platform/scene/Node.h"

namespace {

Ref<DevAssistantGUI> placePanel(HeadlessGame& game, int openTab) {
    const Ref<DevAssistantGUI> panel = Node::create("DevAssistantGUI")->add<DevAssistantGUI>();
    // Lets the new panel start before its tab is switched; with openTab at 0 or below the switch
    // is skipped.
    game.frames();
    if (openTab > 0) panel->SwitchEnable(openTab);
    return panel;
}

}  // namespace

GALLERY(DevAssistantGUI) {
    placePanel(game, 2);
}

GALLERY(DevAssistantGUISwitches) {
    placePanel(game, 1);
}

GALLERY(DevAssistantGUIActivities) {
    placePanel(game, 3);
}

GALLERY(DevAssistantGUIGifts) {
    placePanel(game, 4);
}

GALLERY(DevAssistantGUIRooms) {
    placePanel(game, 5);
}

GALLERY(DevAssistantGUIAds) {
    placePanel(game, 6);
}

GALLERY(DevAssistantGUIVip) {
    placePanel(game, 7);
}

GALLERY(DevAssistantGUITime) {
    placePanel(game, 8);
}

// Its button is tapped on a panel that has been shown for a moment.
GALLERY(LogViewer) {
    const Ref<DevAssistantGUI> panel = placePanel(game, 1);
    game.wait(0.5);
    panel->ShowLog();
}
