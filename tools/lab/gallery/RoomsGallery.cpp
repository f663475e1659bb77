/*
 * Shows the rooms at home, their step panel, lists and review, and the level-up. goHomeWith builds
 * a number of steps in the data, closes what is open and taps the way home; entries go on from
 * there by tapping the home layer's buttons or adding a pop. Where gold matters on the way, it is
 * set before going home.
 */
#include "activities/levelup/screens/PlayerLevelUp.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "enums/MyItemType.h"
#include "lab/gallery/Gallery.h"
#include "rooms/DecorateManager.h"
#include "rooms/screens/AreasTaskPanel.h"
#include "rooms/screens/GameAncient.h"
#include "rooms/screens/NewArea.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr int cafeCat = 11101;

// Builds the first steps of the current room behind the scenes, and goes home.
void goHomeWith(int builtSteps, HeadlessGame& game, Player& player) {
    const auto room = DB::Ancient().getNewestData(BattleType::battle);
    // openSteps.front() is read afresh in each round because finishing a step changes the open
    // ones. The choice is set before the step is finished. A step has to be open at each round, up
    // to the ten that some entries ask for.
    for (int i = 0; i < builtSteps; ++i) {
        room->openSteps.front()->SetSelectDecorateIndex(0);
        room->finishOneStep(room->openSteps.front());
    }
    while (!GUIManager::popIsEmpty()) GUIManager::popLayers().back()->ForceClose();
    // The button can take the tap once no pop lies over it.
    player.tap("backBtn");
    game.wait(0.5);
}

}  // namespace

GALLERY(RoomAtHome) {
    goHomeWith(7, game, player);
}

GALLERY(RoomSteps) {
    player.setItem(MyItemType::Gold, 420);
    goHomeWith(2, game, player);
    player.tap("LayerHome/taskBtn");
    game.wait(0.5);
}

GALLERY(RoomDecorationTray) {
    player.setItem(MyItemType::Gold, 2000);
    goHomeWith(7, game, player);
    player.tap("LayerHome/taskBtn");
    game.wait(1.5);
    player.tap("AreasTaskPanel/buildBtn[0]");
}

GALLERY(RoomRestyle) {
    goHomeWith(7, game, player);
    player.tap("LayerHome/taskBtn");
    player.tap("AreasTaskPanel/reselectButton");
}

GALLERY(RoomList) {
    goHomeWith(10, game, player);
    player.tap("LayerHome/areasBtn");
}

GALLERY(RoomListOfTimeBoards) {
    player.setLevel(10);
    game.wait(0.5);
    goHomeWith(0, game, player);
    // Without the gold for a step, home offers a gift first, and the wishing pass that level 10 opens shows itself.
    game.wait(1);
    GUIManager::RemoveAllAutoPop();
    for (const auto& pop : GUIManager::popLayers()) pop->ForceClose();
    game.wait(0.5);
    player.tap("LayerHome/areasBtn");
    player.tap("AreasPanel/specialTg");
}

GALLERY(RoomUnlocked) {
    goHomeWith(10, game, player);
    GUIManager::addPop<NewArea>();
}

GALLERY(LevelUpReady) {
    player.setItem(MyItemType::Star, 10);
    PlayerLevelUp::queue();
}

GALLERY(LevelUpToCome) {
    player.setItem(MyItemType::Star, 4);
    player.tap("TopBar/starBtn");
}

GALLERY(AreasTaskPanelShortOfGold) {
    player.setItem(MyItemType::Gold, 20);
    goHomeWith(2, game, player);
    // Set again, so that the panel opens on 20 gold whatever the steps and the way home did to it.
    player.setItem(MyItemType::Gold, 20);
    player.tap("LayerHome/taskBtn");
    game.wait(0.5);
}

GALLERY(RoomReview) {
    goHomeWith(10, game, player);
    // Unlocked before the room is shown, so that the room comes up with it.
    DecorateManager::Instance().UnlockSpecialDecorate(cafeCat);
    GameAncient::showOneAncient(BattleType::battle, 1, false, false);
    player.waitFor("AncientPanel/_taskBtn");
}

GALLERY(RoomComplete) {
    goHomeWith(10, game, player);
    GUIManager::addPop<AreasTaskPanel>()->OpenReviewBattlePanel(DB::Ancient().getOneData(BattleType::battle, 1));
    game.wait(1);
}
