#include "data/DB.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/User.h"
#include "enums/MyItemType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeServer.h"
#include "lab/gallery/Gallery.h"
#include "platform/core/DateTime.h"
#include "rankings/tower/TowerManager.h"
#include "rankings/tower/screens/TowerBattlePanel.h"
#include "rankings/tower/screens/TowerBattlePops.h"
#include "rankings/tower/screens/TowerPanel.h"
#include "rankings/tower/screens/TowerPreparePanel.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr int towerLevel = 30;
constexpr int towerTutorialGroup = 1;

// A player in the middle of a tower week, on a Wednesday, with the day's tries untouched.
void openTheWeek(HeadlessGame& game, Player& player) {
    player.setLevel(towerLevel);
    game.clock.setUtcSeconds(DateTime(2026, 1, 7, 12, 0, 0).stamp());
    game.wait(0.2);
    GUIManager::removeMoreAutoPopLayer(0);
    TowerManager::ins().GetActivityState();
    DB::Tower().checkNewDay(true);
    // The tower's introduction has been read.
    DB::User().FinishTeacherBig.AddOnce(towerTutorialGroup);
}

// The week as a player meets it on the home screen, from whose entry the tower's entry screen opens, with the clock
// as the server tells it and the entry shown.
void homeInTheWeek(HeadlessGame& game, Player& player) {
    openTheWeek(game, player);
    player.back();
    game.clock.setUtcSeconds(DateTime(2026, 1, 7, 12, 0, 0).stamp());
    GTimeServer::GetServerTime(1);
    game.wait(1);
    EEvent::ins().Emit(EEventName::LevelUp);
    game.wait(1);
    while (!GUIManager::popIsEmpty()) GUIManager::popLayers().back()->ForceClose();
    game.wait(0.3);
}

// A run two floors up, with two buffs taken.
void climbTwoFloors(HeadlessGame& game, Player& player) {
    openTheWeek(game, player);
    const auto data = TowerManager::activityData();
    data->_levelNow = 3;
    data->score = 3;
    data->_onceFinishLevels = {1, 2};
    data->buffChoosedIds = {7511, 7532};
    TowerManager::ins().save();
    DB::User()._SetItem(MyItemType::BuffCreatorCdLess, 20);
    DB::User()._SetItem(MyItemType::BuffMergeProductHigher, 15);
}

// The floor a run stands on: the screens of a run open over it, as in play.
void onTheFloor(HeadlessGame& game) {
    GUIManager::addPop<TowerBattlePanel>()->show(false);
    game.wait(0.2);
}

}  // namespace

GALLERY(TowerPanel) {
    homeInTheWeek(game, player);
    GUIManager::addPop<TowerPanel>();
}

GALLERY(TowerPanelBought) {
    homeInTheWeek(game, player);
    DB::Tower().DayPlayCount = 0;
    DB::Tower().DayPlayCountByGems = 1;
    GUIManager::addPop<TowerPanel>();
}

GALLERY(TowerPanelNoMore) {
    homeInTheWeek(game, player);
    DB::Tower().DayPlayCount = 0;
    DB::Tower().DayPlayCountByGems = 2;
    DB::Tower().DayPlayCountByAd = 99;
    GUIManager::addPop<TowerPanel>();
}

GALLERY(TowerPreparePanel) {
    openTheWeek(game, player);
    GUIManager::addPop<TowerPreparePanel>();
}

GALLERY(TowerBattlePanel) {
    openTheWeek(game, player);
    // As a player comes to it: from the tower's entry screen, by its battle button.
    GUIManager::addPop<TowerPanel>();
    game.wait(1);
    player.tap("battleBtn");
    game.wait(0.5);
}

GALLERY(TowerBattleLevelFinish) {
    climbTwoFloors(game, player);
    onTheFloor(game);
    // The pop gives way to the buff choice after a second, shorter than the gallery settles: hold it open.
    const auto pop = GUIManager::addPop<TowerBattleLevelFinish>();
    game.wait(0.3);
    if (pop) pop->stopAllRoutines();
}

GALLERY(TowerBattleBuffChoose) {
    climbTwoFloors(game, player);
    onTheFloor(game);
    GUIManager::addPop<TowerBattleBuffChoose>();
}

GALLERY(TowerBattleBuffChooseStart) {
    climbTwoFloors(game, player);
    onTheFloor(game);
    GUIManager::addPop<TowerBattleBuffChooseStart>();
}

GALLERY(TowerBattleBuffHasNow) {
    climbTwoFloors(game, player);
    onTheFloor(game);
    player.tap("buffBtn");
}

GALLERY(TowerBattleBuffHasNowBlank) {
    openTheWeek(game, player);
    onTheFloor(game);
    player.tap("buffBtn");
}

GALLERY(TowerBattleFailed) {
    openTheWeek(game, player);
    DB::Tower().DayPlayCount = 0;
    onTheFloor(game);
    GUIManager::addPop<TowerBattleFailed>()->show({});
}

GALLERY(TowerBattleEnd) {
    climbTwoFloors(game, player);
    onTheFloor(game);
    GUIManager::addPop<TowerBattleEnd>()->show({}, false, false);
}

// On the home screen's left column, in the week's time as the server tells it.
GALLERY(TowerStartButton) {
    homeInTheWeek(game, player);
}
