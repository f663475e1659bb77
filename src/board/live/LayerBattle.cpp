#include "board/live/LayerBattle.h"

#include "activities/TriggerPopMgr.h"
#include "board/areas/BattleAreaManager.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "board/rules/ProductSearchManager.h"
#include "board/save/BattleDataSaveRobot.h"
#include "board/screens/hud/BattleBottomPanel.h"
#include "data/DBUtils.h"
#include "data/modules/board/BattleArea.h"
#include "data/player/Ancient.h"
#include "data/player/User.h"
#include "devtools/GMPlugin.h"
#include "economy/ads/Ads.h"
#include "rooms/screens/GameAncient.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"
#include "shell/topbar/TopBar.h"
#include "shell/ui/BaseScene.h"
#include "shell/ui/GUIManager.h"

COMPONENT(LayerBattle);

namespace {

PerRun<Ref<GBattle>> mainBoard;

void openMainBoard() {
    *mainBoard = GBattle::init(BattleType::battle, BaseScene::canvasTrans());
    GameAncient::load();
    GameAncient::setShow(false);
    GUIManager::addLayerPlugin<GMPlugin>();
    DBUtils::CheckGuestLogin();
    DBUtils::SyncServerData(false, true);
    BattleAreaManager::ins().refresh();
}

// The player returns to the board whose room they are building.
void returnToBoard(GBattle& main) {
    BattleAreaManager::ins().refresh();
    const BattleType wanted = DB::Ancient().CurBattleType;
    const bool wantsSideBoard = wanted != BattleType::battle;
    // Shared items that only pass through the main board on their way to another must stay in the bag.
    main.setCheckCanPutBag(!(wantsSideBoard && DB::BattleArea().HasJoinBattles.Contains(wanted)));
    main.productManager()->checkCommonData();
    if (wantsSideBoard && BattleAreaManager::ins().enterBattleByType(wanted)) return;
    main.ReShow(false);
}

}  // namespace

Ref<GBattle> LayerBattle::battle() {
    return *mainBoard;
}

void LayerBattle::LoadBattle() {
    if (!std::exchange(*onceCanLoadBattle, true)) return;
    if (const Ref<GBattle> main = battle()) {
        returnToBoard(*main);
    } else {
        openMainBoard();
    }
}

void LayerBattle::resetBattle(bool isNotChangeLayer) {
    // A board that has yet to open will read the new save by itself.
    if (!battle()) return;
    GBattle::discardAll();
    *mainBoard = GBattle::init(BattleType::battle, BaseScene::canvasTrans(), isNotChangeLayer);
    if (IsLayer(MainLayerTypes::Battle)) return;
    battle()->hide();
    Ads::bannerHide();
    battle()->battleDataSaveRobot()->save();
}

void LayerBattle::start() {
    if (refreshBattle) LoadBattle();
    // The first board is loaded behind the login screen, where it could not point out what had happened to the bag.
    if (const Ref<GBattle> shown = GBattle::ActiveBattle()) {
        shown->productSearchManager()->bagAutoOutHintCheck();
        shown->battleBottomPanel()->checkBagRed();
    }
    GameAncient::setShow(false);
    TopBar::changeLayer();
    TriggerPopMgr::ins().refresh(false);
    LogEvent::ins().UserSet("MaxLevel", DB::User().Level.Get());
}
