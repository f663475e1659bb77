/*
 * Fills one recycled row of the room list and answers its two buttons. `Init` looks up the room
 * first, since the picture, the locked or open look, the countdown and the button handlers read
 * `_AreasData`. The picture and the room's prefab arrive through callbacks, possibly after the row
 * has been given another room. Both buttons close the panel and hand over to `GameAncient`, for
 * the board's newest room or for a look back at this one.
 */
#include "rooms/screens/AreasItem.h"

#include "assets/catalogue/AbLoadManager.h"
#include "assets/catalogue/AbLoading.h"
#include "board/areas/BattleAreaUtils.h"
#include "config/rows/BoardRows.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "data/player/Ancient.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimeServer.h"
#include "framework/utils/GUtils.h"
#include "framework/utils/GUtilsScene.h"
#include "platform/animation/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rooms/AncientUtils.h"
#include "rooms/screens/AreasPanel.h"
#include "rooms/screens/GameAncient.h"
#include "shell/tutorial/TeacherManager.h"

COMPONENT(AreasItem);

namespace {

constexpr float pictureFadeSeconds = 0.2f;
// A row that shows fainter than this is still coming in with its dialog.
constexpr float risingAlpha = 0.5f;

// How strongly the node shows, with all that holds it.
float shownAlpha(const Node& node) {
    float alpha = node.alpha();
    for (Ref<Node> holder = node.parent(); holder; holder = holder->parent()) alpha *= holder->alpha();
    return alpha;
}

// A room in `RewardRooms` is open whatever its board. On the main board the id is compared with
// the current one: with 12 current, room 12 is open and 13 is locked. Any other board opens as a
// whole, through `ShowBattles`.
bool isLocked(const AncientData& room) {
    if (DB::Ancient().RewardRooms.Contains(room.ancientId)) return false;
    if (room.battleType == BattleType::battle) return room.ancientId > DB::Ancient().getCurId(room.battleType);
    return !DB::BattleArea().ShowBattles.Contains(room.battleType);
}

// A side board whose time is over.
bool isGone(BattleType board) {
    // Main and reward boards lie outside the two bounds, so they do not count as gone even without
    // area data.
    return board > BattleType::battle && board < BattleType::battleReward1001 && !DB::BattleArea().getData(board);
}

// The local stamp at which an available board ends or a coming one opens; 0 when there is neither.
int64_t nextChangeOf(BattleType board) {
    // A board that lasts forever gives 0, which `setTime` takes as no countdown, and does not fall
    // through to the opening time.
    if (const auto area = DB::BattleArea().getData(board)) return area->_isForever ? 0 : area->_timestamp;
    const cfbt_battleArea* cfg = BattleAreaUtils::getCfg(board);
    return cfg && !cfg->openTime.empty() ? GUtils::getTimestamp(cfg->openTime, false) : 0;
}

}  // namespace

void AreasItem::Init(AncientType kind, BattleType battleType, int areasId) {
    _AreasData = DB::Ancient().getOneData(battleType, areasId);
    const cf_ancients* cfg = AncientUtils::getAncientCfg(battleType, areasId);
    if (!_AreasData || !cfg) return Log::error("areasId {0} not have data", areasId);
    _AreasData->checkDataComplete();

    // The kind's number is the index here, so the banners must stand in the order of
    // `AncientType`.
    const Ref<Node> banner = titleBgs.at(static_cast<size_t>(kind));
    for (const Ref<Node>& other : titleBgs) other->setActive(other == banner);
    LanguageExtend::SetLKey(banner->get<Text>("name"), cfg->name);
    loadPicture();
    CheckUI(cfg->desc);
}

void AreasItem::drawNameAhead(AncientType kind, BattleType battleType, int areasId) const {
    const cf_ancients* cfg = AncientUtils::getAncientCfg(battleType, areasId);
    const auto look = static_cast<size_t>(kind);
    if (!cfg || look >= titleBgs.size()) return;
    // The name is set on a clone under an inactive holder, so the row's own text stays as it is
    // and the clone does not show. The key comes before the drawing, since the text decides which
    // glyphs are needed.
    const Ref<Node> outOfSight = Node::create("RoomNameAhead");
    outOfSight->setActive(false);
    if (const Ref<Text> name = titleBgs[look]->get<Text>("name")->node()->clone(outOfSight)->get<Text>()) {
        LanguageExtend::SetLKey(name, cfg->name);
        name->drawGlyphsAhead();
    }
    outOfSight->destroy();
}

bool AreasItem::isShownLocked(BattleType battleType, int areasId) {
    const auto room = DB::Ancient().getOneData(battleType, areasId);
    return room && isLocked(*room);
}

Ref<Node> AreasItem::pictureNode() const {
    return _AreasImage ? _AreasImage->node() : nullptr;
}

void AreasItem::loadPicture() {
    iconLoading->setLoading(true);
    // The loader drops the picture if the row has been given another room meanwhile.
    // A picture that arrives once the list shows fades in, so that it can be decoded meanwhile instead of holding up
    // the frame. One at hand while the dialog still rises in comes in whole with it: the dialog's own fade gives it
    // that time, and a fade of its own would draw every layer under it again in each frame of the rise.
    const auto showPicture = [this](const SpritePtr& picture) {
        iconLoading->setLoading(false);
        _AreasImage->setSprite(picture);
        const Ref<Node> shown = _AreasImage->node();
        // A fade of the row's last picture may still be running and would go on changing the alpha
        // set below.
        tween::killAll(shown);
        // Measured from the row, so alpha left on the picture by an earlier fade does not count. A
        // row at 1 in a dialog at 0.4 gives 0.4, and the picture comes in whole.
        if (shownAlpha(*node()) < risingAlpha) {
            shown->setAlpha(1);
            return;
        }
        shown->setAlpha(0);
        tween::fade(shown, 1, pictureFadeSeconds).ease(Ease::OutQuad);
    };
    AbLoadManager::ins().LoadRoomSprite(_AreasData->ancientId, _AreasImage, {this, showPicture});
}

void AreasItem::CheckUI(const std::string& hintKey) {
    const bool locked = isLocked(*_AreasData);
    _lockObj->setActive(locked);
    _unlockObj->setActive(!locked);
    _AreasImage->setGray(locked ? Gray::Full : Gray::None);
    descObj->setActive(locked && _AreasData->battleType != BattleType::battle);
    if (locked) {
        LanguageExtend::SetLKey(descTxt, hintKey);
    } else {
        setUnlock();
    }
    setTime();
}

void AreasItem::setUnlock() {
    const AncientData& room = *_AreasData;
    setPercent(room.finish);
    // A board that has ended closes an unfinished room too: it can no longer be built, but can be
    // viewed if at least one step was finished. A room of the current board gets no build button,
    // as there is no board to switch to.
    const bool isOver = room.finish || isGone(room.battleType);
    const bool canGoBuild = !isOver && room.battleType != DB::Ancient().CurBattleType;
    buildBtn->setActive(canGoBuild);
    _ViewBtn->setActive(isOver && !room.finishSteps.empty());
    if (canGoBuild) preloadRoom();
}

void AreasItem::preloadRoom() {
    buildLoading->setLoading(true);
    const auto enable = [this, room = _AreasData] {
        // The load may end after `Init` has given the row another room; the spinner then belongs
        // to that room's own load.
        if (room != _AreasData) return;
        buildLoading->setLoading(false);
        if (room->battleType == BattleType::battle) return;
        TeacherManager::ins().checkSpecial(TeacherType::NewTimeRoomClick3, buildBtn->node());
    };
    // `enable` is passed for success and failure alike, so a failed load does not leave the
    // spinner on.
    AbLoadManager::ins().LoadRoomPrefab(_AreasData->ancientId, node(),
                                        {this, [enable](const AssetPtr<Template>&) { enable(); }}, {}, {this, enable});
}

void AreasItem::setPercent(bool isComplete) {
    const int percent = AncientUtils::getFinishPercent(_AreasData->battleType, *_AreasData);
    self().setState("finished", isComplete);
    progressBar->setActive(!isComplete);
    progressBar->setValue(static_cast<float>(percent) / 100);
    _ProgressTest->setText(fmt::format("{}%", percent));
}

void AreasItem::setTime() {
    // The countdown of the room shown before may still be running and would keep writing into
    // `timeTxt`.
    tw.kill();
    const int64_t stamp = _AreasData->battleType == BattleType::battle ? 0 : nextChangeOf(_AreasData->battleType);
    // A stamp of 0, as on the main board, is never ahead of the clock, so the time stays hidden.
    timeObj->setActive(stamp > GTimeServer::GetLocalTimeStamp());
    if (timeObj->isActive()) tw = GUtils::CDTimerByTimeStamp(timeTxt, stamp);
}

void AreasItem::OnBuildButtonClick() {
    // Must come before `load`, which reads the current board to choose the room it shows.
    DB::Ancient().setCurBattleType(_AreasData->battleType);
    GameAncient::load();
    self().getInParents<AreasPanel>()->close();
    TeacherManager::ins().finishSpecial(TeacherType::NewTimeRoomClick3);
    EEvent::ins().Emit(EEventName::OnHomePlayGuide, TeacherType::NewTimeRoomClick4);
}

void AreasItem::OnViewButtonClick() {
    const Ref<AreasPanel> panel = self().getInParents<AreasPanel>();
    // Board and id are copied now, as the row may hold another room, or be gone, when the action
    // runs.
    panel->onCloseAction.add([board = _AreasData->battleType, id = _AreasData->ancientId] {
        GameAncient::showOneAncient(board, id, false, false);
    });
    panel->close();
}
