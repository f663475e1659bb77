#include "activities/entrance/screens/ActivityEntrancePop.h"
#include "activities/entrance/screens/ActivityTipsBox.h"
#include "lab/gallery/Gallery.h"
#include "shell/ui/GUIManager.h"

GALLERY(ActivityEntrancePop) {
    player.setLevel(12);
    player.back();
    GUIManager::addPop<ActivityEntrancePop>();
}

GALLERY(ActivityEntrancePopLocked) {
    player.back();
    GUIManager::addPop<ActivityEntrancePop>();
}

GALLERY(ActivityEntranceButton) {
    player.back();
}

GALLERY(ActivityTipsBox) {
    GUIManager::addPop<ActivityTipsBox>()->OpenTipsBox(
        "cardGameTips", {"EntranceBingoDesc", "EntranceLotteryDesc", "EntranceExchangeDesc"});
}
