/*
 * Registers pictures of the top bar, the home screen, the settings and the tutorial guides. A
 * started entry begins on the board, so those that show home go back first.
 */
#include "config/DataCfg.h"
#include "config/rows/TutorialRows.h"
#include "data/DB.h"
#include "data/player/User.h"
#include "lab/gallery/Gallery.h"
#include "orders/cards/OrderBase.h"
#include "shell/settings/SettingPanel.h"
#include "shell/tutorial/TeacherBigPanel.h"
#include "shell/tutorial/TeacherPanel.h"
#include "shell/ui/GUIManager.h"

namespace {

void makeProgress(Player& player) {
    player.setLevel(7);
    player.setItem(MyItemType::Gold, 1240);
    player.setItem(MyItemType::Gems, 115);
    player.setItem(MyItemType::Energy, 86);
}

void showGuide(TeacherType type, const std::vector<Ref<Node>>& targets) {
    // Shows each row of this type in the table's order, and nothing when there is none.
    for (const cf_teacher& guide : DataCfg::cf_teachers()) {
        if (guide.type == type) TeacherPanel::show(guide, targets);
    }
}

}  // namespace

GALLERY(TopBar) {
    makeProgress(player);
}

GALLERY(TopBarInfiniteEnergy) {
    makeProgress(player);
    DB::User().changeItem(MyItemType::EnergyInfinite, 30);
}

GALLERY(LayerHome) {
    makeProgress(player);
    player.back();
}

GALLERY(SettingPanel) {
    player.back();
    GUIManager::addPop<SettingPanel>();
}

GALLERY(TeacherPanelTap) {
    player.back();
    // waitFor rather than at, as home is still opening after the step back.
    showGuide(TeacherType::Special_Build_TaskClick, {player.waitFor("taskBtn")});
}

GALLERY(TeacherPanelMessage) {
    showGuide(TeacherType::Special_SpecialOrder, {player.at("orderGrid")->getInChildren<OrderBase>()->node()});
}

GALLERY_UNSTARTED(TeacherPanelDrag) {
    // A plain start, because the seasoned one has the guides done already and none would appear.
    game.start();
}

GALLERY(TeacherBigPanel) {
    TeacherBigPanel::show(1);
}
