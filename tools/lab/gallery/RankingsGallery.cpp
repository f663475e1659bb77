#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/screens/hud/BattleSidePop.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/rankings/CollectRankingActivity.h"
#include "lab/gallery/Gallery.h"
#include "platform/core/DateTime.h"
#include "rankings/collect/CollectRankingActivityCollectFinish.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "rankings/collect/screens/CollectRankingActivityDialog.h"
#include "rankings/collect/screens/CollectRankingActivityPrepare.h"
#include "rankings/collect/screens/CollectRankingActivityRewardTip.h"
#include "rankings/collect/screens/CollectRankingActivitySidePanel.h"
#include "shell/ui/GUIManager.h"

namespace {

constexpr int rankingLevel = 10;
constexpr BattleType travelBoard = BattleType::battleCopy11;

// A player in the middle of the ribbon race on the travel board, two days in.
void startTheRibbonRace(HeadlessGame& game, Player& player, int score) {
    game.clock.setUtcSeconds(DateTime(2026, 1, 3, 12, 0, 0).stamp());
    player.startSeasoned(rankingLevel);
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
    DB::BattleArea().HasJoinBattles.AddOnce(travelBoard);
    CollectRankingActivityMgr& race = CollectRankingActivityMgr::ins();
    race.RefreshData();
    race.SetAutoPopPre();
    race.SetCollectedCount(score);
    race.RefreshData();
}

}  // namespace

GALLERY_UNSTARTED(CollectRankingActivityDialog) {
    startTheRibbonRace(game, player, 27);
    DB::CollectRankingActivity().ReceivedStageRewardByIndex(0);
    GUIManager::addPop<CollectRankingActivityDialog>();
}

GALLERY_UNSTARTED(CollectRankingActivityDialogGuide) {
    startTheRibbonRace(game, player, 3);
    GUIManager::addPop<CollectRankingActivityDialog>()->ShowGuide();
}

GALLERY_UNSTARTED(CollectRankingActivityPrepare) {
    startTheRibbonRace(game, player, 0);
    GUIManager::addPop<CollectRankingActivityPrepare>();
}

GALLERY_UNSTARTED(CollectRankingActivityTip) {
    startTheRibbonRace(game, player, 0);
    GUIManager::addPopByName<CollectRankingActivityTip>("Prefabs/CollectRankingActivityTip");
}

GALLERY_UNSTARTED(CollectRankingActivityRewardTip) {
    startTheRibbonRace(game, player, 0);
    GUIManager::addPop<CollectRankingActivityRewardTip>()->Show(7101);
}

GALLERY_UNSTARTED(CollectRankingActivitySidePanel) {
    startTheRibbonRace(game, player, 40);
    CollectRankingData own;
    const std::vector<CollectRankingData> rows = CollectRankingActivityMgr::ins().GetPlayerData(own);
    const auto notice = BattleSidePop::show(BattleSidePopType::CollectRank, GBattle::ActiveBattle()->rootTrans);
    notice->panel->getInChildren<CollectRankingActivitySidePanel>()->Show(rows, own);
    game.wait(0.4);
}

GALLERY_UNSTARTED(CollectRankingActivityCollectFinish) {
    startTheRibbonRace(game, player, 5);
    const Ref<Product> ribbon = player.placeProduct(31, 3, 4);
    const auto notice = BattleSidePop::show(BattleSidePopType::CollectFinish, GBattle::ActiveBattle()->rootTrans);
    notice->panel->get<CollectRankingActivityCollectFinish>()->Show(1, ribbon->node(), {});
    game.wait(0.3);
}
