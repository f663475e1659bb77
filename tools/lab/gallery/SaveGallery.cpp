/*
 * Opens the dialog that compares a made-up server save with DB::User(), once untouched and once
 * with the remote side tapped.
 */
#include "data/player/User.h"
#include "home/startup/LoginScene.h"
#include "lab/gallery/Gallery.h"
#include "shell/login/screens/LoginDataCompare.h"
#include "shell/ui/GUIManager.h"

namespace {

void compareSaves(const std::string& platform) {
    // The game is not started here, so a scene for the pop is built first.
    buildEmptyScene();
    DataCenter::User server;
    server.Level = 23;
    server.Items = ItemCounts{{MyItemType::Gold, 128'450}, {MyItemType::Gems, 1240}, {MyItemType::Energy, 86}};
    GUIManager::addPop<LoginDataCompare>()->Init(platform, "", server, DB::User(), 4);
}

}  // namespace

GALLERY_UNSTARTED(LoginDataCompare) {
    compareSaves("Facebook");
}

GALLERY_UNSTARTED(LoginDataCompareChosen) {
    compareSaves("Google");
    player.tap("remoteUser");
}
