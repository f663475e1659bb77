/*
 * Queues a one-time popup about further boards and fills it in. The static check waits for the
 * Battle layer and the minimum level, then records the first branch board in ShowPopBattles, which
 * makes later calls return early. Once the popup is set up, either button closes it.
 */
#include "board/screens/areas/NewBattleArea.h"

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/BoardRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "data/player/User.h"
#include "framework/utils/GUtils.h"
#include "platform/ui/Button.h"
#include "shell/ui/GUIManager.h"

COMPONENT(NewBattleArea);

namespace {
constexpr BattleType firstBranchBoard = BattleType::battleCopy1;
constexpr BattleType firstTimeBoard = BattleType::battleCopy11;
}  // namespace

void NewBattleArea::check() {
    if (!BaseLayer::IsLayer(MainLayerTypes::Battle) || DB::User().Level < cf_const::values().newAreaMinLevel) return;
    if (DB::BattleArea().ShowPopBattles.Contains(firstBranchBoard)) return;
    GUIManager::addAutoPop<NewBattleArea>();
    DB::BattleArea().ShowPopBattles.Add(firstBranchBoard);
}

void NewBattleArea::setup() {
    _UnlockBtn->onClick.add({this, &NewBattleArea::close});
    _CloseBtn->onClick.add({this, &NewBattleArea::close});

    const cfbt_battleArea* timeBoard = DataCfg::cfbt_battleAreas().find(firstTimeBoard);
    const bool isRunning = timeBoard && GUtils::IsValidTime(timeBoard->openTime);
    // A time board missing from the config counts as not running, so entry 1 is shown and entry 0
    // hidden.
    for (const auto& pair : {descs, icons}) {
        pair.at(0)->setActive(isRunning);
        pair.at(1)->setActive(!isRunning);
    }
}
