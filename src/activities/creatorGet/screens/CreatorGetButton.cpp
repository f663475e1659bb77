/*
 * Shows or hides a card on the main board's strip according to whether a quest runs, and keeps its
 * red dot current. Once it has started, two signals of the manager drive it: one redraws the whole
 * card, the other touches only the dot.
 */
#include "activities/creatorGet/screens/CreatorGetButton.h"

#include "activities/creatorGet/CreatorGetManager.h"
#include "activities/creatorGet/screens/CreatorGetPanel.h"
#include "board/live/GBattle.h"
#include "platform/ui/Button.h"
#include "shell/ui/GUIManager.h"

COMPONENT(CreatorGetButton);

// The template leaves the card shown, so that it starts and finds the board it stands on.
void CreatorGetButton::start() {
    setHolder(self().getInParents<GBattle>());
    // Hidden first, so that on another board the card returns below out of sight and without
    // listeners.
    setActive(false);
    if (!battle || !battle->isMain()) return;
    btn->onClick.add({this, &CreatorGetButton::openPanel});
    CreatorGetManager& manager = CreatorGetManager::ins();
    manager.OnNewEventStart.add({this, &CreatorGetButton::refresh});
    manager.OnEventChanged.add({this, &CreatorGetButton::OnEventChanged});
    refresh();
}

void CreatorGetButton::onDestroy() {
    CreatorGetManager& manager = CreatorGetManager::ins();
    manager.OnNewEventStart.remove({this, &CreatorGetButton::refresh});
    manager.OnEventChanged.remove({this, &CreatorGetButton::OnEventChanged});
}

void CreatorGetButton::openPanel() {
    GUIManager::addPop<CreatorGetPanel>({this, &CreatorGetButton::refresh})->show(&CreatorGetManager::ins());
}

void CreatorGetButton::refresh() {
    CreatorGetManager& manager = CreatorGetManager::ins();
    if (manager.isOpen()) {
        enterStrip();
    } else {
        leaveStrip(false);
    }
    red->setActive(manager.checkRed());
}

void CreatorGetButton::OnEventChanged(bool isFinish) {
    // A finished task lights the dot at once; otherwise checkRed decides, since an earlier claim
    // may still be waiting.
    red->setActive(isFinish || CreatorGetManager::ins().checkRed());
}
