/*
 * Runs one routine that polls the preferences' state for as long as the component lives and turns
 * each change for the worse into a dialog.
 */
#include "app/SaveWatch.h"

#include "home/startup/LoginScene.h"
#include "platform/Host.h"
#include "platform/storage/Preferences.h"
#include "shell/dialogs/PopOk.h"
#include "shell/ui/GUIManager.h"

namespace {

bool isFailing() {
    return Host::preferences().isFailing();
}

bool isWriting() {
    return !isFailing();
}

}  // namespace

void SaveWatch::start() {
    startRoutine(watch());
}

Routine SaveWatch::watch() {
    // Nothing can show above the loading screen.
    co_await until(hasEnteredGame);
    if (Host::preferences().damagedStore()) GUIManager::addPop<PopOk>()->show("SaveDamaged");
    while (true) {
        co_await until(isFailing);
        GUIManager::addPop<PopOk>()->show("SaveNotWritten");
        // Waiting for the recovery makes one failure show one dialog, instead of a new one on each
        // pass.
        co_await until(isWriting);
    }
}
