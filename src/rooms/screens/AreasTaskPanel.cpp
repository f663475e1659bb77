/*
 * Shows a room's progress, reward and open steps, for the current room or for one under review.
 * Both ways in set `data` and meet in `show`, which fills the panel and hands the steps to
 * `AreasTaskScroll`. `loadPicturesAhead` looks up the current room as `OpenCurrentBattlePanel`
 * does, so that it asks for the pictures that panel will use.
 */
#include "rooms/screens/AreasTaskPanel.h"

#include "assets/catalogue/AbLoadManager.h"
#include "board/screens/hud/WordFly.h"
#include "config/rows/RewardRows.h"
#include "config/rows/RoomRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "framework/language/GWord.h"
#include "framework/language/LanguageExtend.h"
#include "framework/time/GTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rooms/AncientUtils.h"
#include "rooms/screens/AreasTaskItem.h"
#include "rooms/screens/GameAncient.h"

COMPONENT(AreasTaskPanel);

namespace {
// Time for the last step's row to leave.
constexpr float finishTextDelay = 1.2f;
}  // namespace

void AreasTaskPanel::setup() {
    reselectButton->onClick.add({this, &AreasTaskPanel::OnReselectButtonClick});
    reselectButton->onRefusedClick.add(
        {this,
         [this] { WordFly::ShowCommonTips(GWord::get("NotYetRestyle"), reselectButton->node()->worldPosition()); }});
}

void AreasTaskPanel::loadPicturesAhead(const Ref<Node>& holder) {
    const auto room = DB::Ancient().getOneData(DB::Ancient().CurBattleType, DB::Ancient().getCurId());
    if (!room) return;
    AbLoadManager::ins().LoadRoomSpriteAhead(room->ancientId, holder);
    AreasTaskScroll::loadPicturesAhead(*room, holder);
}

void AreasTaskPanel::OpenCurrentBattlePanel() {
    data = DB::Ancient().getOneData(DB::Ancient().CurBattleType, DB::Ancient().getCurId());
    if (data) data->checkDataComplete();
    show();
}

void AreasTaskPanel::OpenReviewBattlePanel(std::shared_ptr<AncientData> room) {
    _isReview = true;
    data = std::move(room);
    show();
}

void AreasTaskPanel::show() {
    // Set before the check, so that without a room the button is off too and a click on it brings
    // the tip from `setup`.
    reselectButton->setInteractable(data && !data->finishSteps.empty());
    if (!data) return;
    if (const cf_ancients* cfg = AncientUtils::getAncientCfg(data->battleType, data->ancientId)) {
        LanguageExtend::SetLKey(areasNameText, cfg->name);
    }
    AbLoadManager::ins().LoadRoomSprite(data->ancientId, roomImage, {roomImage, &Image::setSprite});
    // Must run before the list's `Show`, which has `beforeFinishStep` cleared: the delay of the
    // finish text depends on it.
    ShowProgress();
    setRewardProduct();
    _AreasTaskScroll->Show(data);
}

void AreasTaskPanel::ShowProgress() {
    const int percent = AncientUtils::getFinishPercent(data->battleType, *data);
    reward->setValue(static_cast<float>(percent) / 100);
    proTxt->setText(fmt::format("{}%", percent));
    if (reward->value() < 1) return;
    // A leaving row is gone after about 0.7 s, so 1.2 s brings the text half a second later. With
    // no row leaving, the delay is 0.
    GTimer::ins().addDelay({finishText, [label = finishText] { label->setActive(true); }},
                           data->beforeFinishStep >= 1 ? finishTextDelay : 0, "deley show anim step");
}

void AreasTaskPanel::setRewardProduct() {
    const cfbt_reward* prize = AncientUtils::getFinishReward(*data);
    // A finished room hides its reward, as does one whose reward has been received or that has
    // none.
    const bool isToCome = prize && !data->finish && !DB::Ancient().GotRewards.Contains(data->ancientId);
    rewardObj->setActive(isToCome);
    if (isToCome) prize->setIcon(rewardProductImg, false, false);
}

void AreasTaskPanel::OnReselectButtonClick() {
    if (_AreasTaskScroll->isBuiding) return;
    // Holds the room itself and not the panel, which is closing when the action runs.
    onCloseAction.add([room = data] { GameAncient::ShowCurrentAncientReselect(room); });
    close();
}
