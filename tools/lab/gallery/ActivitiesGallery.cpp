#include "activities/entrance/screens/ActivityEntrancePop.h"
#include "activities/entrance/screens/ActivityTipsBox.h"
#include "activities/pass/BasePass.h"
#include "activities/pass/PassManager.h"
#include "activities/pass/screens/BasePassPop.h"
#include "activities/pass/screens/BattlePassActive.h"
#include "activities/pass/screens/GoldPassPayPop.h"
#include "activities/pass/screens/PassPop.h"
#include "board/live/GBattle.h"
#include "board/screens/areas/BattleAreaChoose.h"
#include "chance/wishing/screens/WishingPop.h"
#include "data/DB.h"
#include "data/modules/activities/BattlePass.h"
#include "data/modules/activities/Pass.h"
#include "data/player/User.h"
#include "framework/time/GTimeServer.h"
#include "lab/gallery/Gallery.h"
#include "platform/core/DateTime.h"
#include "shell/ui/BaseScene.h"
#include "shell/ui/GUIManager.h"

GALLERY(ActivityEntrancePop) {
    // The list opens from home, where its entrance is.
    Gallery::openHome(game, player, 12);
    GUIManager::addPop<ActivityEntrancePop>();
}

// Before any of them opens, also from home.
GALLERY(ActivityEntrancePopLocked) {
    Gallery::openHome(game, player, DB::User().Level);
    GUIManager::addPop<ActivityEntrancePop>();
}

GALLERY(ActivityEntranceButton) {
    player.back();
}

GALLERY(ActivityTipsBox) {
    GUIManager::addPop<ActivityTipsBox>()->OpenTipsBox(
        "cardGameTips", {"EntranceBingoDesc", "EntranceLotteryDesc", "EntranceExchangeDesc"});
}

namespace {

// A Saturday in March 2026, when the gold pass and the Beach Bar's travel pass run.
void startInSpring(HeadlessGame& game, Player& player, int level = 12) {
    game.clock.setUtcSeconds(DateTime(2026, 3, 7, 12, 0, 0).stamp());
    player.startSeasoned(level);
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
    game.wait(0.5);
}

// The same for a game that has started: the clock moves on to that day.
void jumpToSpring(HeadlessGame& game, Player& player) {
    game.moveClock(static_cast<double>(DateTime(2026, 3, 7, 12, 0, 0).stamp() - GTimeServer::GetLocalTimeStamp()));
    player.setLevel(12);
    game.wait(0.5);
    GUIManager::removeMoreAutoPopLayer(0);
}

void reachGoldLevel(int level, int points) {
    DataCenter::Pass& pass = DB::Pass();
    PassManager::ins().CheckGoldPass();
    pass.LevelNow = level;
    pass.ExpNow = points;
    for (int index = 0; index + 1 < level; ++index) pass.FreePassReward.Set(index, true);
}

void reachLevel(BasePass& pass, int level, int exp) {
    pass.refresh(false);
    GUIManager::removeMoreAutoPopLayer(0);
    DB::BattlePass().setExpLevel(pass.PassType(), level, exp);
    DB::BattlePass().setLevelReward(pass.PassType(), 1, true);
}

// The travel pass opens where a player opens it: from its button on the trip board of the spring week.
void openTripBoard(HeadlessGame& game) {
    GBattle::init(BasePass::TimeBattle().GetBattleType(), BaseScene::canvasTrans());
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
    for (const auto& pop : GUIManager::popLayers()) pop->ForceClose();
    game.wait(0.2);
}

void tapTravelPass(Player& player) {
    player.tap("timePassBtn");
}

}  // namespace

// In a spring week the card games run, each with something to do.
GALLERY_UNSTARTED(ActivityEntrancePopRunning) {
    startInSpring(game, player);
    player.back();
    game.wait(0.5);
    GUIManager::RemoveAllAutoPop();
    for (const auto& pop : GUIManager::popLayers()) pop->ForceClose();
    GUIManager::addPop<ActivityEntrancePop>();
}

GALLERY_UNSTARTED(PassPop) {
    startInSpring(game, player);
    reachGoldLevel(4, 2);
    GUIManager::addPop<PassPop>();
}

GALLERY_UNSTARTED(PassPopBought) {
    startInSpring(game, player);
    reachGoldLevel(6, 1);
    DB::Pass().setBuy();
    DB::Pass().PaidPassReward.Set(0, true);
    GUIManager::addPop<PassPop>();
}

// The offer opens over the gold pass, from its Activate button.
GALLERY_UNSTARTED(GoldPassPayPop) {
    startInSpring(game, player);
    PassManager::ins().CheckGoldPass();
    GUIManager::addPop<PassPop>();
    game.wait(0.5);
    player.tap("PassPop/buyButton");
}

GALLERY_UNSTARTED(BattlePassPop) {
    startInSpring(game, player);
    reachLevel(BasePass::TimeBattle(), 3, 12);
    openTripBoard(game);
    tapTravelPass(player);
}

// The wishing pass shows where a player meets it: on its tab of the wishing pool.
GALLERY_UNSTARTED(WishingPassPop) {
    startInSpring(game, player);
    BasePass& pass = BasePass::WishingPass();
    reachLevel(pass, 2, 1);
    GUIManager::addPop<WishingPop>()->OpenWishingPass();
}

GALLERY_UNSTARTED(BattlePassActive) {
    startInSpring(game, player);
    BasePass::TimeBattle().refresh(false);
    GUIManager::removeMoreAutoPopLayer(0);
    openTripBoard(game);
    tapTravelPass(player);
    game.wait(0.5);
    player.tap("BattlePassPop/buyBtn");
}

GALLERY_UNSTARTED(BattlePassBanner) {
    startInSpring(game, player);
    BasePass::TimeBattle().refresh(false);
    GUIManager::removeMoreAutoPopLayer(0);
    GUIManager::addPop<BattleAreaChoose>();
}

GALLERY_UNSTARTED(TimeBattlePassButton) {
    startInSpring(game, player);
    reachLevel(BasePass::TimeBattle(), 2, 0);
    player.back();
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
}

// Thirty levels, opened in a game that runs: the frame bench times these. The period starts a few frames before the
// screen opens, so that the bench times the opening alone.
GALLERY(PassPopThirtyLevels) {
    jumpToSpring(game, player);
    reachGoldLevel(12, 1);
    game.wait(0.2);
    GUIManager::addPop<PassPop>();
}

GALLERY(BattlePassPopThirtyLevels) {
    jumpToSpring(game, player);
    reachLevel(BasePass::TimeBattle(), 12, 3);
    openTripBoard(game);
    tapTravelPass(player);
}

GALLERY(WishingPassPopThirtyLevels) {
    jumpToSpring(game, player);
    BasePass& pass = BasePass::WishingPass();
    reachLevel(pass, 12, 1);
    game.wait(0.2);
    GUIManager::addPop<WishingPop>()->OpenWishingPass();
}

GALLERY(GoldPassPayPopRunning) {
    jumpToSpring(game, player);
    PassManager::ins().CheckGoldPass();
    game.wait(0.2);
    GUIManager::addPop<GoldPassPayPop>();
}

GALLERY(TimeBattlePassButtonOnBoard) {
    jumpToSpring(game, player);
    BasePass::TimeBattle().refresh(false);
    GUIManager::removeMoreAutoPopLayer(0);
    GBattle::init(static_cast<BattleType>(11), BaseScene::canvasTrans());
    game.wait(1);
    GUIManager::removeMoreAutoPopLayer(0);
}
