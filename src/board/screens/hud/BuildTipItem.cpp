/*
 * Shows or hides the shortcut to the room and, on a tap, leads the player there. The state is
 * worked out afresh in refresh, which runs after a first delay and again whenever a gold item
 * changes, and only a change of the answer moves the card. A tap leaves the board, makes its type
 * the current one, loads the home screen and opens the build steps a moment later.
 */
#include "board/screens/hud/BuildTipItem.h"

#include "board/live/GBattle.h"
#include "data/player/Ancient.h"
#include "data/player/User.h"
#include "enums/GEnum.h"
#include "enums/TeacherType.h"
#include "framework/time/GTimer.h"
#include "framework/time/TimeManager.h"
#include "orders/OrderManager.h"
#include "platform/ui/Button.h"
#include "rooms/AncientUtils.h"
#include "rooms/DecorateManager.h"
#include "rooms/screens/AreasTaskPanel.h"
#include "rooms/screens/GameAncient.h"
#include "services/analytics/LogEvent.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/GUIManager.h"

COMPONENT(BuildTipItem);

namespace {

constexpr float firstCheckDelay = 1;
// Lets the home screen settle first.
constexpr float openStepsDelay = 0.1f;

// A decoration that has yet to be chosen comes before the next step.
void openBuildSteps() {
    const BattleType board = DB::Ancient().CurBattleType;
    // A true result ends the function, so neither the task panel opens nor the event is logged
    // while a choice is pending.
    if (DecorateManager::Instance().CheckUnSelectDecorate(board, DB::Ancient().getCurId(board), false)) return;
    GUIManager::addPop<AreasTaskPanel>()->OpenCurrentBattlePanel();
    LogEvent::ins().Task_Open();
}

}  // namespace

void BuildTipItem::setHolder(const Ref<GBattle>& holder) {
    // Has to come first: the lines below already use the battle.
    StripCard::setHolder(holder);
    hasRoom = AncientUtils::hasRoom(battle->battleType());
    btn->onClick.add({this, &BuildTipItem::click});
    DB::User().onChangeItemAdd({this, &BuildTipItem::onItemChanged});
    GTimer::ins().addDelay({this, &BuildTipItem::checkOrder}, firstCheckDelay, "BuildTipItem");
}

void BuildTipItem::checkOrder() {
    refresh();
    battle->orderManager()->orderRefresh();
}

void BuildTipItem::onItemChanged(MyItemType kind, int, int, const std::string&) {
    if (GEnum::isGoldAllItemType(kind)) refresh();
}

void BuildTipItem::refresh() {
    // Also for a step paid for before the game ended, whose decoration is still to be chosen.
    const bool canBuild = hasRoom && (AncientUtils::hasStepToChoose(battle->battleType()) ||
                                      AncientUtils::isGoldEnough2BuildRoom(battle->battleType()));
    // Stores the new answer and compares it with the old one. If gold rises twice while the step
    // is affordable, the first call goes from false to true and enters the strip, and the second
    // finds true again and stops.
    if (std::exchange(isShow, canBuild) == canBuild) return;
    if (canBuild) return enterStrip();
    leaveStrip(false);
    battle->orderManager()->orderRefresh();
}

void BuildTipItem::click() {
    TeacherManager::ins().finishSpecial(TeacherType::BuildRoom);
    battle->exit(true);
    // openBuildSteps reads the current type from the player's data when the alert fires, so it
    // must be set by then.
    DB::Ancient().setCurBattleType(battle->battleType());
    GameAncient::load();
    Velmo::Time::TimeManager::Instance().SetupAlert(openStepsDelay, &openBuildSteps);
}
