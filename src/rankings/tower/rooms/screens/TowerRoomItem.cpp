/*
 * Draws one tower room from the saved tower state and updates it as steps are built. refresh
 * resets the cell and, for a finished or current room, asks for its prefab; onRoomLoaded puts that
 * in place and, for the room being built, shows its pieces and the build button. Two events keep a
 * cell in the list current: a new room refreshes it whole, a finished step redraws only its
 * pieces. In the build dialog the same component runs with isBuildingPopPanel set, without events,
 * button or flag.
 */
#include "rankings/tower/rooms/screens/TowerRoomItem.h"

#include "assets/catalogue/AbLoadManager.h"
#include "assets/catalogue/AbLoading.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/rankings/Tower.h"
#include "enums/TeacherType.h"
#include "framework/ambient/BreatheAnim.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/widgets/UIGray.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "rankings/tower/TowerUtils.h"
#include "rankings/tower/rooms/screens/TowerBuildPanel.h"
#include "shell/tutorial/TeacherBigPanel.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(TowerRoomItem);

namespace {

constexpr float pieceGrowSeconds = 0.5f;

}  // namespace

// The dialog's preview leaves at once, so it neither listens to room events nor opens another
// dialog.
void TowerRoomItem::start() {
    if (isBuildingPopPanel) return;
    if (buildBtn) buildBtn->onClick.replace({this, &TowerRoomItem::openBuild});
    EEvent::ins().On(EEventName::TowerRoomNewBuild, {this, &TowerRoomItem::TowerRoomNewBuild});
    EEvent::ins().On(EEventName::TowerRoomStepFinish, {this, &TowerRoomItem::TowerRoomStepFinish});
}

// The subscriptions and the tween's callback point at this object, so they have to end with it.
void TowerRoomItem::onDestroy() {
    EEvent::ins().Off(EEventName::TowerRoomNewBuild, {this, &TowerRoomItem::TowerRoomNewBuild});
    EEvent::ins().Off(EEventName::TowerRoomStepFinish, {this, &TowerRoomItem::TowerRoomStepFinish});
    stopTween();
}

// The fields must be set before refresh, which reads all three. The list's holder sets the same
// fields itself and then calls refresh.
void TowerRoomItem::init(bool unlock, bool newest, const cf_towerRoom* roomCfg) {
    isUnlock = unlock;
    isNewest = newest;
    cfg = roomCfg;
    refresh();
}

bool TowerRoomItem::isFinished() const {
    return cfg && DB::Tower().RoomFinish.Contains(cfg->id);
}

bool TowerRoomItem::isCurrent() const {
    return cfg && DB::Tower().RoomId == cfg->id;
}

void TowerRoomItem::refresh() {
    // Everything goes back to a neutral look first, because a recycled cell may still show another
    // room. A row without a room, such as the tower's top, stops after this reset.
    UIGray::Recovery(buildingBg);
    loading->setLoading(false);
    StartObj->setActive(false);
    lockObj->setActive(false);
    if (flagObj) flagObj->setActive(false);
    if (buildBtn) buildBtn->setActive(false);

    // The tween scales a piece of the old picture, so it ends before that picture is destroyed.
    stopTween();
    roomContent->destroyChildren();
    room = nullptr;
    if (!cfg) return;

    if (!isUnlock) {
        UIGray::SetUIGray(buildingBg);
        lockObj->setActive(true);
        LanguageExtend::SetLang(lockDesc, cfg->unlockDesc);
    } else if (isFinished() || isCurrent()) {
        // An open room that is neither finished nor current gets no picture and skips this branch.
        StartObj->setActive(true);
        loading->setLoading(true);
        AbLoadManager::ins().LoadTowerRoomPrefab(cfg->id, node(), roomContent, {this, &TowerRoomItem::onRoomLoaded});
    }
    if (!isBuildingPopPanel) {
        if (flagObj) flagObj->setActive(isNewest);
        if (flagNum) flagNum->setText(std::to_string(cfg->id));
    }
    if (testIndex) testIndex->setActive(false);
}

void TowerRoomItem::onRoomLoaded(int roomId, AssetPtr<Template> prefab) {
    loading->setLoading(false);
    // The row may show another room by now.
    if (!cfg || roomId != cfg->id || !prefab) return;
    // Two refreshes of the same room can both be answered here, and the id check lets both
    // through. Clearing first keeps the pictures from piling up.
    roomContent->destroyChildren();
    room = prefab->instantiate(roomContent);
    // A finished room never offers a build, even while it is still the room of the tower's last step.
    if (isFinished() || !isCurrent()) return;
    if (!isBuildingPopPanel && buildBtn) buildBtn->setActive(true);
    building(false);
    offerBuildGuide();
}

// Other code may call this at any moment, so it checks again for the picture, the button and the
// room's state instead of relying on onRoomLoaded.
void TowerRoomItem::offerBuildGuide() {
    if (isBuildingPopPanel || !buildBtn || !room || isFinished() || !isCurrent()) return;
    if (GUIManager::findPop<TeacherBigPanel>()) return;
    int costGold = 0;
    int costTowerCoin = 0;
    if (TowerUtils::getBuildRoomPrice(*cfg, costGold, costTowerCoin))
        TeacherManager::ins().checkSpecial(TeacherType::TowerRoomOpen, buildBtn->node());
}

void TowerRoomItem::building(bool isBuidingNow) {
    if (!cfg || !room) return;
    // RoomStep is the step to build next, so the last piece standing is one below it. With
    // RoomStep 3, pieces 0 to 2 show and the later ones are hidden, except that the dialog makes
    // piece 3 breathe. A finished room counts every piece up to maxStep.
    const int built = isFinished() ? cfg->maxStep : DB::Tower().RoomStep - 1;
    for (int step = 0; step <= cfg->maxStep; ++step) {
        const Ref<Node> piece = room->find(std::to_string(step));
        if (!piece) {
            Log::error("no find this step {} in tower room id:{}", step, cfg->id);
            continue;
        }
        // The continue skips the setActive below, which would hide this piece since it is not
        // built yet. Piece 0 is left out: with RoomStep 0 it is simply hidden.
        if (isBuildingPopPanel && step == built + 1 && step > 0) {
            const Ref<BreatheAnim> breathe = piece->getOrAdd<BreatheAnim>();
            breathe->startToPlay = true;
            breathe->SetAnimator(true);
            continue;
        }
        piece->setActive(step <= built);
        if (step == built && isBuidingNow) {
            // A pop still running is stopped before tw is overwritten; otherwise its handle would
            // be lost and stopTween could no longer end it.
            stopTween();
            piece->setScale(0);
            tw = tween::scale(piece, 1, pieceGrowSeconds).ease(Ease::OutBack).onComplete({this, [this] { tw = {}; }});
        }
    }
}

void TowerRoomItem::openBuild() {
    if (!cfg || isFinished() || !isCurrent()) return;
    TeacherManager::ins().finishSpecial(TeacherType::TowerRoomOpen);
    GUIManager::addPop<TowerBuildPanel>()->show(*cfg);
}

// The pieces are worked out from the saved RoomStep, so the tower data must be updated before this
// event is raised. The build button stays while the room has steps left.
void TowerRoomItem::TowerRoomStepFinish(bool isFinish, int id) {
    if (!cfg || id != cfg->id) return;
    building(true);
    if (buildBtn) buildBtn->setActive(!isFinish);
}

void TowerRoomItem::TowerRoomNewBuild(int id) {
    if (!cfg || id != cfg->id) return;
    // A full refresh is needed because a room that was only waiting has no picture loaded yet.
    refresh();
}

void TowerRoomItem::stopTween() {
    tw.kill();
    tw = {};
}
