/*
 * Presents the player's current room, greyed under a lock, with its name, description and picture.
 * Unlocking lifts the lock and the grey, closes the dialog and then emits OnRoomsChanged. Both
 * buttons end in close, and the celebration hangs on onCloseAction rather than on either button.
 */
#include "rooms/screens/NewArea.h"

#include "assets/catalogue/AbLoadManager.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "framework/events/EEvent.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimer.h"
#include "framework/widgets/UIGray.h"
#include "offers/gifts/GiftManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "rooms/AncientUtils.h"
#include "shell/ui/GUIManager.h"

COMPONENT(NewArea);

namespace {
constexpr float effectSeconds = 1;
}

void NewArea::onCreate() {
    onCloseAction.add({this, &NewArea::celebrate});
}

void NewArea::setup() {
    _UnlockBtn->onClick.add({this, &NewArea::unlock});
    _CloseBtn->onClick.add({this, &NewArea::close});

    const int roomId = DB::Ancient().getCurId();
    const cf_ancients* cfg = AncientUtils::getAncientCfg(DB::Ancient().CurBattleType, roomId);
    // The buttons are wired before this check, so a room without a config row still leaves a
    // dialog that can be closed.
    if (!cfg) return Log::error("areasId {0} not have data", roomId);
    LanguageExtend::SetLKey(_TitleTest, cfg->name);
    LanguageExtend::SetLKey(descTxt, cfg->desc);

    UIGray::SetUIGray(_AreasImage);
    const auto showPicture = [this](const SpritePtr& picture) {
        circle->setActive(false);
        _AreasImage->setSprite(picture);
    };
    // The picture comes through a callback, which also hides circle at that moment.
    AbLoadManager::ins().LoadRoomSprite(roomId, _AreasImage, {this, showPicture});
}

void NewArea::unlock() {
    _LockObj->setActive(false);
    UIGray::Recovery(_AreasImage);
    close();
    EEvent::ins().Emit(EEventName::OnRoomsChanged);
}

// The effect outlasts the dialog, and the new room's gift follows it.
void NewArea::celebrate() {
    // Cloned into the pop container, because a child of this dialog would go when the dialog does.
    const Ref<Node> effect = _Effect->clone(GUIManager::popContainer());
    effect->setActive(true);
    const auto end = [effect] {
        // The effect may be gone by now; the gift pops either way.
        if (effect) effect->destroy();
        GiftManager::ins().PopNewRoomGift();
    };
    GTimer::ins().addDelayForceExecute(end, effectSeconds, "destory effect");
}
