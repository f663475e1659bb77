#include "support/PlayTest.h"

#include "board/live/GBattle.h"
#include "data/DB.h"
#include "data/player/Account.h"
#include "data/player/User.h"
#include "shell/ui/GUIManager.h"

GBattle& PlayTest::board() {
    return *GBattle::ActiveBattle();
}

int PlayTest::owned(MyItemType kind) {
    return DB::User().getItem(kind);
}

bool PlayTest::awaitLogin() {
    const bool loggedIn = game.waitUntil([] { return DB::Account().IsLogin(); });
    game.wait(0.5);
    return loggedIn;
}

void PlayTest::goHome() {
    player.back();
    player.waitFor("LayerHome");
    game.wait(0.5);
}

void PlayTest::dismissPops() {
    game.wait(1);
    GUIManager::RemoveAllAutoPop();
    for (const auto& pop : GUIManager::popLayers()) pop->ForceClose();
    game.frames(2);
}
