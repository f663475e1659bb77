#include "config/DataCfg.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/rankings/Tower.h"
#include "data/player/User.h"
#include "enums/MyItemType.h"
#include "framework/time/GTimeUtils.h"
#include "lab/gallery/Gallery.h"
#include "platform/scene/Resources.h"
#include "rankings/tower/TowerManager.h"
#include "rankings/tower/rooms/screens/TowerBuildPanel.h"
#include "rankings/tower/screens/RankTowerPanel.h"
#include "rankings/tower/screens/TowerPanel.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr int towerLevel = 27;

// The first room finished and the second being built, with enough for its next step.
void buildingTheSecondRoom(Player& player, int room = 2, int step = 1) {
    player.setLevel(towerLevel);
    GUIManager::removeMoreAutoPopLayer(0);
    DataCenter::Tower& tower = DB::Tower();
    std::vector<int> finished;
    for (int id = 1; id < room; ++id) finished.push_back(id);
    tower.RoomFinish.Set(finished);
    tower.RoomId = room;
    tower.RoomStep = step;
    player.setItem(MyItemType::Gold, 2000);
    player.setItem(MyItemType::TowerCoin, 120);
}

const cf_towerRoom& roomRow(int id) {
    return *std::ranges::find(DataCfg::cf_towerRooms(), id, &cf_towerRoom::id);
}

// A week of the tower four days in, the player on floor 7 among climbers above and below; or, in a field of 59, the
// most that a ranking lists, among climbers whose floors fall from the top, several to a floor.
void climbingTheWeek(HeadlessGame& game, Player& player, int ownFloor = 7, bool isLongest = false) {
    player.setLevel(towerLevel);
    GUIManager::removeMoreAutoPopLayer(0);
    const auto data = TowerManager::activityData();
    data->score = ownFloor;
    data->stepRewardGot = ownFloor >= 3 ? std::vector<int>{3} : std::vector<int>{};
    data->endTime = GTimeUtils::GetLocalTimeStamp() + 3 * 24 * 3600 + 5 * 3600;
    DataCenter::Tower& tower = DB::Tower();
    std::vector<std::shared_ptr<AIDataBase>> field;
    std::vector<int> scores{14, 12, 11, 9, 9, 8, 6, 5, 4, 4, 3, 2, 2, 2};
    if (isLongest) {
        constexpr int longestField = 59;
        scores.clear();
        for (int i = 0; i < longestField; ++i) scores.push_back(std::max(1, 20 - i / 3));
    }
    const auto& names = DataCfg::cf_robotNames();
    for (int i = 0; i < std::ssize(scores) && i < std::ssize(names); ++i) {
        auto row = std::make_shared<AIDataBase>();
        row->name = names[i].name;
        row->score = scores[i];
        field.push_back(row);
    }
    tower.AiData.Set(field);
    TowerManager::ins().save();
    // Settled before the tap, as in play: what the new level brings to the board comes in the frames after it.
    game.wait(0.2);
    GUIManager::removeMoreAutoPopLayer(0);
}

// What the new level brought, such as the star race's notice, is put aside first: the build panel is opened from the
// tower's screen, over nothing else.
void withNothingOpen(HeadlessGame& game) {
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
    while (!GUIManager::popIsEmpty()) GUIManager::popLayers().back()->ForceClose();
    game.wait(0.5);
}

// The rooms list on a page of its own over the home screen, where the tower's entry lies and no customer speaks.
void showTheRoomsPage(HeadlessGame& game, Player& player) {
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
    while (!GUIManager::popIsEmpty()) GUIManager::popLayers().back()->ForceClose();
    player.tap("backBtn");
    game.wait(1);
    while (!GUIManager::popIsEmpty()) GUIManager::popLayers().back()->ForceClose();
    Resources::screen("Lab/TowerRoomsPage")->instantiate();
    game.wait(0.5);
}

// Opened as a player opens it, from the tower's entry screen, which has shown a while.
void openTheRanking(HeadlessGame& game) {
    GUIManager::addPop<TowerPanel>();
    game.wait(0.5);
    GUIManager::addPop<RankTowerPanel>();
    game.wait(0.5);
}

}  // namespace

GALLERY(TowerRoomScroll) {
    buildingTheSecondRoom(player);
    showTheRoomsPage(game, player);
}

GALLERY(TowerRoomScrollLocked) {
    buildingTheSecondRoom(player, 1, 0);
    player.setLevel(25);
    showTheRoomsPage(game, player);
}

GALLERY(TowerRoomScrollFinished) {
    buildingTheSecondRoom(player, 6, 0);
    player.setLevel(30);
    DB::Tower().RoomFinish.Set({1, 2, 3, 4, 5, 6});
    showTheRoomsPage(game, player);
}

GALLERY(TowerBuildPanel) {
    buildingTheSecondRoom(player);
    withNothingOpen(game);
    GUIManager::addPop<TowerBuildPanel>()->show(roomRow(2));
}

GALLERY(TowerBuildPanelLarge) {
    buildingTheSecondRoom(player, 3, 2);
    player.setItem(MyItemType::TowerCoin, 10);
    withNothingOpen(game);
    GUIManager::addPop<TowerBuildPanel>()->show(roomRow(3));
}

GALLERY(TowerBuildPanelFourthRoom) {
    buildingTheSecondRoom(player, 4, 3);
    withNothingOpen(game);
    GUIManager::addPop<TowerBuildPanel>()->show(roomRow(4));
}

GALLERY(RankTowerPanel) {
    climbingTheWeek(game, player);
    openTheRanking(game);
}

GALLERY(RankTowerPanelSixty) {
    climbingTheWeek(game, player, 7, true);
    openTheRanking(game);
}

// The player's own place lies below the view, so its row is pinned at the foot of the standings.
GALLERY(RankTowerPanelOwnBelow) {
    climbingTheWeek(game, player, 1);
    openTheRanking(game);
}

// With tower coins on the entry screen beneath it.
GALLERY(RankTowerPanelOverEntry) {
    climbingTheWeek(game, player);
    DB::User().changeItem(MyItemType::TowerCoin, 240);
    openTheRanking(game);
}

GALLERY(RankTowerTip) {
    GUIManager::addPop<RankTowerTip>();
}
