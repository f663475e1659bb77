/*
 * Brings the ribbon race, the order race and the gold-black ranking to a chosen score and opens
 * their dialogs, side notices and buttons. Each of the three has a start function that raises the
 * level, writes the score through the manager or DB and clears queued pops, so that the entry's
 * own pop comes up in front. For the two races the clock is moved to a fixed date before their
 * data is refreshed. Entries that need a long list replace the opponents after the start function,
 * which refreshes the data.
 */
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/screens/hud/BattleSidePop.h"
#include "config/DataCfg.h"
#include "config/rows/RankingRows.h"
#include "data/DB.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/rankings/CollectRankingActivity.h"
#include "data/modules/rankings/RankGoldBlackScore.h"
#include "data/modules/rankings/StarRankingActivity.h"
#include "lab/gallery/Gallery.h"
#include "platform/core/DateTime.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "rankings/collect/screens/CollectRankingActivityCollectFinish.h"
#include "rankings/collect/screens/CollectRankingActivityDialog.h"
#include "rankings/collect/screens/CollectRankingActivityPrepare.h"
#include "rankings/collect/screens/CollectRankingActivityRewardTip.h"
#include "rankings/collect/screens/CollectRankingActivitySidePanel.h"
#include "rankings/goldBlack/RankGoldBlackScoreMgr.h"
#include "rankings/goldBlack/screens/RankGoldBlackScorePanel.h"
#include "rankings/star/StarRankingActivityMgr.h"
#include "rankings/star/screens/StarRankingActivityDialog.h"
#include "rankings/star/screens/StarRankingActivityLevelDialog.h"
#include "rankings/star/screens/StarRankingActivityRewardTip.h"
#include "rankings/star/screens/StarRankingActivitySidePanel.h"
#include "shell/ui/BaseScene.h"
#include "shell/ui/GUIManager.h"

namespace {

// Shared: the ribbon race starts at this level and the gold-black ranking four above it, at 14.
constexpr int rankingLevel = 10;
constexpr int orderRaceLevel = 16;
constexpr BattleType travelBoard = BattleType::battleCopy11;

// A player in the middle of the ribbon race on the travel board, two days in.
void startTheRibbonRace(HeadlessGame& game, Player& player, int score) {
    player.setLevel(rankingLevel);
    // On every clock, the server's too.
    game.clock.advance(static_cast<double>(DateTime(2026, 1, 3, 12, 0, 0).stamp() - game.clock.utcSeconds()));
    game.wait(0.2);
    GUIManager::removeMoreAutoPopLayer(0);
    DB::BattleArea().HasJoinBattles.AddOnce(travelBoard);
    CollectRankingActivityMgr& race = CollectRankingActivityMgr::ins();
    race.RefreshData();
    race.SetAutoPopPre();
    race.SetCollectedCount(score);
    // The first refresh ran before the score was set; this one lets the standings take it into
    // account.
    race.RefreshData();
    // Settled before the tap, as in play: the bench times the opening from the tap.
    game.wait(0.2);
    GUIManager::removeMoreAutoPopLayer(0);
}

// The ribbons are gathered on the travel board, and the race's notices show there.
void onTheTravelBoard(HeadlessGame& game) {
    GBattle::init(travelBoard, BaseScene::canvasTrans());
    // Gives the board's own pops time to arrive; the queue is then emptied before the open ones
    // are closed, so that no queued pop follows them.
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
    for (const auto& pop : GUIManager::popLayers()) pop->ForceClose();
    game.wait(0.2);
}

// Standings of a full field, on the Wednesday of a week's race.
void startTheOrderRace(HeadlessGame& game, Player& player, int orders) {
    player.setLevel(orderRaceLevel);
    game.clock.setUtcSeconds(DateTime(2026, 1, 7, 12, 0, 0).stamp());
    StarRankingActivityMgr& race = StarRankingActivityMgr::ins();
    race.RefreshData();
    DB::StarRankingActivity().IsAutoPopPre = true;
    // Written after the refresh and straight into DB; unlike the ribbon race, this one is not
    // refreshed again with the new count.
    DB::StarRankingActivity().SumFinishOrder = orders;
    game.wait(0.2);
    GUIManager::removeMoreAutoPopLayer(0);
}

// The most that a ranking lists: the player among 59 opponents, their scores falling from the top, two and two alike
// now and then so that ranks are shared.
constexpr int longestField = 59;

// Row is any record with a name and a score. The field is shorter than 59 if the name table is.
template <class Row>
std::vector<std::shared_ptr<Row>> longField(int topScore) {
    std::vector<std::shared_ptr<Row>> field;
    const auto& names = DataCfg::cf_robotNames();
    for (int i = 0; i < longestField && i < std::ssize(names); ++i) {
        auto row = std::make_shared<Row>();
        row->name = names[i].name;
        // Falls by one a place, but i / 7 gives one back at each seventh: from 70, indexes 6 and 7
        // both get 64, and the last, 58, gets 70 - 58 + 8 = 20. A low top score would go below
        // zero, hence the max.
        row->score = std::max(0, topScore - i + i / 7);
        field.push_back(row);
    }
    return field;
}

}  // namespace

GALLERY(CollectRankingActivityDialog) {
    startTheRibbonRace(game, player, 27);
    DB::CollectRankingActivity().ReceivedStageRewardByIndex(0);
    GUIManager::addPop<CollectRankingActivityDialog>();
}

GALLERY(CollectRankingActivityDialogSixty) {
    startTheRibbonRace(game, player, 27);
    // Replaces the opponents that the start set up. In a full field the scores run from 70 down to
    // 20, and the player's 27 equals that of index 50, which leaves eight opponents below.
    DB::CollectRankingActivity().AiDatas.Set(longField<CollectRankingData>(70));
    GUIManager::addPop<CollectRankingActivityDialog>();
}

GALLERY(CollectRankingActivityDialogGuide) {
    startTheRibbonRace(game, player, 3);
    GUIManager::addPop<CollectRankingActivityDialog>()->ShowGuide();
}

GALLERY(CollectRankingActivityPrepare) {
    startTheRibbonRace(game, player, 0);
    GUIManager::addPop<CollectRankingActivityPrepare>();
}

GALLERY(CollectRankingActivityTip) {
    startTheRibbonRace(game, player, 0);
    GUIManager::addPopByName<CollectRankingActivityTip>("Prefabs/CollectRankingActivityTip");
}

GALLERY(CollectRankingActivityRewardTip) {
    startTheRibbonRace(game, player, 0);
    GUIManager::addPop<CollectRankingActivityRewardTip>()->Show(7101);
}

GALLERY(CollectRankingActivitySidePanel) {
    startTheRibbonRace(game, player, 40);
    onTheTravelBoard(game);
    // Goes in empty and comes back as the player's own row, while the list is returned. Show needs
    // both, so this runs before it.
    CollectRankingData own;
    const std::vector<CollectRankingData> rows = CollectRankingActivityMgr::ins().GetPlayerData(own);
    const auto notice = BattleSidePop::show(BattleSidePopType::CollectRank, GBattle::ActiveBattle()->rootTrans());
    notice->panel->getInChildren<CollectRankingActivitySidePanel>()->Show(rows, own);
    game.wait(0.4);
}

GALLERY(CollectRankingActivityCollectFinish) {
    startTheRibbonRace(game, player, 5);
    onTheTravelBoard(game);
    // Placed first, because the notice is given the ribbon's node.
    const Ref<Product> ribbon = player.placeProduct(31, 3, 4);
    const auto notice = BattleSidePop::show(BattleSidePopType::CollectFinish, GBattle::ActiveBattle()->rootTrans());
    // This component sits on the panel's own node, where the side panels are looked up below
    // theirs.
    notice->panel->get<CollectRankingActivityCollectFinish>()->Show(1, ribbon->node(), {});
    game.wait(0.3);
}

GALLERY(StarRankingActivityDialog) {
    startTheOrderRace(game, player, 34);
    GUIManager::addPop<StarRankingActivityDialog>();
}

GALLERY(StarRankingActivityPrepare) {
    startTheOrderRace(game, player, 0);
    GUIManager::addPop<StarRankingActivityPrepare>();
}

GALLERY(StarRankingActivityTip) {
    startTheOrderRace(game, player, 0);
    // The prefab's name ends in 0, unlike the class, so it is named by its path.
    GUIManager::addPopByName<StarRankingActivityTip>("Prefabs/StarRankingActivityTip0");
}

GALLERY(StarRankingActivityRewardTip) {
    startTheOrderRace(game, player, 0);
    GUIManager::addPop<StarRankingActivityRewardTip>()->show(*StarRankingActivityMgr::ins().GetRewards(0).front());
}

GALLERY(StarRankingActivityLevelDialog) {
    startTheOrderRace(game, player, 0);
    GUIManager::addPop<StarRankingActivityLevelDialog>()->Show(1, 2);
    game.wait(0.5);
}

GALLERY(StarRankingActivityLevelDialogKept) {
    startTheOrderRace(game, player, 0);
    GUIManager::addPop<StarRankingActivityLevelDialog>()->Show(2, 2);
}

GALLERY(StarRankingActivitySidePanel) {
    startTheOrderRace(game, player, 12);
    StarRankingData own;
    const std::vector<StarRankingData> rows = StarRankingActivityMgr::ins().GetPlayerData(own);
    const auto notice = BattleSidePop::show(BattleSidePopType::StarRank, GBattle::ActiveBattle()->rootTrans());
    notice->panel->getInChildren<StarRankingActivitySidePanel>()->show(rows, own);
    game.wait(0.3);
}

// A collector with enough gold-black treasures to be listed near the bottom, and one with fewer.
void collectGoldBlack(HeadlessGame& game, Player& player, int score) {
    player.setLevel(rankingLevel + 4);
    DB::Battle().addGoldBlackScore(BattleType::battleCopy21, 6001, score);
    // The score is added first, so that the refresh ranks the player with it.
    RankGoldBlackScoreMgr::ins().refresh();
    GUIManager::removeMoreAutoPopLayer(0);
    // Settled before the tap, as in play: the bench times the opening from the tap.
    game.wait(0.2);
    GUIManager::removeMoreAutoPopLayer(0);
}

GALLERY(RankGoldBlackScorePanel) {
    collectGoldBlack(game, player, 60);
    GUIManager::addPop<RankGoldBlackScorePanel>();
}

GALLERY(RankGoldBlackScorePanelSixty) {
    // Against a full field from 700 down to 650, a score of 660 ties with index 46 and leaves 12
    // opponents below.
    collectGoldBlack(game, player, 660);
    // Each opponent shows one of the customers that the field was given.
    std::vector<std::shared_ptr<RankGoldBlackScoreData>> field = longField<RankGoldBlackScoreData>(700);
    const auto& given = DB::RankGoldBlackScore().AiDatas;
    // given still refers to the stored opponents, so their roles are read before Set replaces
    // them. The remainder repeats them: with 20 given, index 20 takes the role of index 0 again.
    // With none given the loop does not run, and the roles stay as made.
    for (int i = 0; i < std::ssize(field) && given.Count() > 0; ++i) field[i]->role = given[i % given.Count()]->role;
    DB::RankGoldBlackScore().AiDatas.Set(field);
    GUIManager::addPop<RankGoldBlackScorePanel>();
}

GALLERY(RankGoldBlackScorePanelListed) {
    collectGoldBlack(game, player, 650);
    GUIManager::addPop<RankGoldBlackScorePanel>();
}

// Below every opponent, with two of the raiders that chase the player in sight.
GALLERY(RankGoldBlackScorePanelChased) {
    collectGoldBlack(game, player, 6);
    DB::RankGoldBlackScore().RaiderShowCount = 2;
    GUIManager::addPop<RankGoldBlackScorePanel>();
}

GALLERY(RankGoldBlackScoreTip) {
    GUIManager::addPop<RankGoldBlackScoreTip>();
}

GALLERY(RankGoldBlackScoreButton) {
    collectGoldBlack(game, player, 60);
    DB::RankGoldBlackScore().IsAutoPop = true;
    player.back();
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
}
