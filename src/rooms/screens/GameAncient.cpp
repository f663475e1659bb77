/*
 * Keeps one host node for the rooms and has `AncientPanel` show them on it. `load` settles the
 * current board, makes the host if there is none and shows the board's newest room. Calls for a
 * given room, from the dialogs or from an unlock event, end in `showRoom` like `load` does, and it
 * shows nothing while there is no host.
 */
#include "rooms/screens/GameAncient.h"

#include "board/areas/BattleAreaUtils.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "rooms/screens/AncientPanel.h"
#include "shell/ui/BaseScene.h"
#include "shell/ui/GUIManager.h"

COMPONENT(GameAncient);

namespace {

PerRun<Ref<GameAncient>> host;

// A reward room needs only itself. Any other belongs to a board, whose schedule means nothing without the clock.
bool canShowRoomsOf(BattleType board) {
    // Relies on the order of the enum: reward boards start at `battleReward1001`.
    if (board >= BattleType::battleReward1001) return DB::Ancient().getNewestData(board) != nullptr;
    return BattleAreaUtils::getCfg(board) && GTimeServer::IsServerTime();
}

void showRoom(const std::shared_ptr<AncientData>& room, AncientPanel::Mode mode) {
    if (!*host) return;
    if (!room) return Log::error("newest == null");
    AncientPanel::show(GameAncient::ancientRoot(), room, mode);
}

}  // namespace

Ref<GameAncient> GameAncient::ins() {
    return *host;
}

Ref<Node> GameAncient::ancientRoot() {
    return *host ? (*host)->node() : nullptr;
}

void GameAncient::load() {
    DataCenter::Ancient& rooms = DB::Ancient();
    rooms.CheckEnterNewAncient();
    // A side board that cannot be shown, for instance while there is no server time, gives way to
    // the main one. The change goes into the player's data, so it outlasts this call.
    if (rooms.CurBattleType != BattleType::battle && !canShowRoomsOf(rooms.CurBattleType)) {
        rooms.setCurBattleType(BattleType::battle);
    }
    // A host that exists is reused, so its handlers are added once. `listen` follows the
    // assignment, as showing a room on an event needs `host`.
    if (!*host) {
        const Ref<Node> made = GUIManager::make(nameOf<GameAncient>(), BaseScene::canvasTrans());
        made->moveToFirst();
        *host = made->get<GameAncient>();
        (*host)->listen();
    }
    ShowNewest(rooms.CurBattleType);
}

void GameAncient::listen() {
    EEvent::ins().On(EEventName::OnNewAncientUnlock, {this, &GameAncient::PlayFinishedAncientAnim});
    EEvent::ins().On(EEventName::LoginOrDeleteAccount, {this, &GameAncient::onAccountChange});
}

void GameAncient::onDestroy() {
    // Each `Off` repeats the pair given to `On`, so a handler added in `listen` needs its line
    // here too.
    EEvent::ins().Off(EEventName::OnNewAncientUnlock, {this, &GameAncient::PlayFinishedAncientAnim});
    EEvent::ins().Off(EEventName::LoginOrDeleteAccount, {this, &GameAncient::onAccountChange});
}

void GameAncient::setShow(bool isShow) {
    if (*host) (*host)->setActive(isShow);
}

void GameAncient::ShowNewest(BattleType battleType) {
    showRoom(DB::Ancient().getNewestData(battleType), {});
}

void GameAncient::showOneAncient(BattleType battleType, int ancientId, bool isNewRoom, bool autoClose) {
    showRoom(DB::Ancient().getOneData(battleType, ancientId),
             {.isReviewing = true, .isNewRoomUnlock = isNewRoom, .autoClose = autoClose});
}

void GameAncient::ShowCurrentAncientReselect(const std::shared_ptr<AncientData>& currentAncient) {
    showRoom(currentAncient, {.isNotFinishReselect = true});
}

// Shows the room named by the unlock event as a review that closes by itself, where the room
// list's view button passes false for that.
void GameAncient::PlayFinishedAncientAnim(BattleType battleType, int ancientId, bool isHasNewAncient) {
    showOneAncient(battleType, ancientId, isHasNewAncient, true);
}
