#include "board/live/GBattle.h"
#include "board/screens/areas/BattleAreaChoose.h"
#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/board/BattleArea.h"
#include "data/modules/offers/CreatorGift.h"
#include "data/modules/offers/Gift.h"
#include "data/player/User.h"
#include "framework/time/GTimeServer.h"
#include "lab/gallery/Gallery.h"
#include "offers/branch/GiftBranchManager.h"
#include "offers/choose/screens/StoreProductChoose.h"
#include "offers/creatorGift/CreatorGiftManager.h"
#include "offers/creatorGift/screens/CreatorGiftPanel.h"
#include "offers/gifts/GiftManager.h"
#include "offers/gifts/GiftUtils.h"
#include "offers/gifts/screens/GiftIntegrationPop.h"
#include "offers/goldPig/screens/GoldPigPop.h"
#include "offers/weeklycard/WeeklyCardManager.h"
#include "offers/weeklycard/screens/WeeklyCardPanel.h"
#include "platform/core/DateTime.h"
#include "shell/ui/BaseScene.h"
#include "shell/ui/GUIManager.h"

namespace {

// A running offer of the gift row, as the rotation would have made it.
std::shared_ptr<GiftData> offerOf(int giftId, int hours = 20) {
    const cf_gift& cfg = DataCfg::cf_gifts().at(giftId);
    std::shared_ptr<GiftData> data = GiftUtils::newData(cfg, cfg.giftGearType);
    data->timeStamp = GTimeServer::GetLocalTimeStamp() + int64_t{hours} * 3600 + 754;
    return data;
}

void showGift(int giftId, bool withOffer, int productIdEx = 0) {
    GiftUtils::pop(false, &DataCfg::cf_gifts().at(giftId), withOffer ? offerOf(giftId) : nullptr, productIdEx);
}

// The player at a level, without the dialogs that reaching it queues: the day's event would stand behind the offer.
void reachLevel(HeadlessGame& game, Player& player, int level) {
    player.setLevel(level);
    game.wait(0.2);
    GUIManager::removeMoreAutoPopLayer(0);
}

// Puts aside what the start and the level brought, so that the layer's own buttons show.
void clearScreen(HeadlessGame& game) {
    game.wait(1.5);
    GUIManager::RemoveAllAutoPop();
    for (const Ref<BasePop>& pop : GUIManager::popLayers()) pop->ForceClose();
    game.wait(0.5);
}

// A generator gift on offer on the main board, as the taps on the basket would have opened it.
void openGeneratorGift() {
    std::shared_ptr<CreatorGiftData> gift = DB::CreatorGift().GetData(BattleType::battle);
    *gift = {.id = 1,
             .line = 100,
             .creatorId = 103,
             .timestamp = GTimeServer::GetLocalTimeStamp() + 23 * 3600,
             .isAutoPop = true,
             .isOpen = true,
             .storeId = 54};
    CreatorGiftManager::ins().refresh();
}

// The branch gift opens with the first branch board.
void openBranchBoard() {
    DB::BattleArea().Datas.Add(std::make_shared<BattleAreaData>(
        BattleAreaData{.id = 1, .battleType = BattleType::battleCopy1, ._isForever = true}));
    DB::BattleArea().HasJoinBattles.AddOnce(BattleType::battleCopy1);
}

}  // namespace

GALLERY(GiftPop) {
    reachLevel(game, player, 8);
    showGift(3, true);
}

GALLERY(GiftPopMergeExtra) {
    reachLevel(game, player, 8);
    showGift(8, false, 1005);
}

GALLERY(GiftPopChoose) {
    reachLevel(game, player, 8);
    showGift(2, true);
}

GALLERY(GiftPopOneOutOfThree) {
    reachLevel(game, player, 8);
    showGift(12, false);
}

GALLERY(GiftPopThreeAndOne) {
    reachLevel(game, player, 8);
    showGift(5, false);
}

GALLERY(GiftBranchPop) {
    showGift(13, true);
}

GALLERY(GiftBranchPopBought) {
    GiftBranchManager::ins().setGiftBranchStoreId(43);
    DB::Gift().AddGiftBranchOrderCount(BattleType::battleCopy1, 2);
    showGift(13, true);
}

GALLERY(GiftIntegrationPop) {
    reachLevel(game, player, 8);
    DB::Gift().setGiftData(GiftGearType::AutoHighValue, offerOf(3));
    DB::Gift().setGiftData(GiftGearType::AutoLowValue, offerOf(2, 5));
    GUIManager::addPop<GiftIntegrationPop>();
}

GALLERY(GiftEntranceButton) {
    reachLevel(game, player, 8);
    DB::Gift().setGiftData(GiftGearType::AutoHighValue, offerOf(3));
    DB::Gift().setGiftData(GiftGearType::AutoLowValue, offerOf(1, 5));
    player.back();
    // Home without the gold for a room step shows an offer first, and the level queues a quest behind it.
    game.wait(1.5);
    GUIManager::RemoveAllAutoPop();
    for (const Ref<BasePop>& pop : GUIManager::popLayers()) pop->ForceClose();
    game.wait(0.5);
}

GALLERY(StoreProductChoose) {
    reachLevel(game, player, 8);
    const cfbt_stores& store = DataCfg::cfbt_storess().at(34);
    const cfbt_reward& reward = DataCfg::cfbt_rewards().at(store.rewardId);
    GUIManager::addPop<StoreProductChoose>()->show(store, reward, reward.getRewardDatasOfShop(), {}, {});
}

GALLERY(CreatorGiftPanel) {
    openGeneratorGift();
    GUIManager::addPop<CreatorGiftPanel>();
}

// The side button of the main board counts the offer down, beside the gift entrance.
GALLERY(CreatorGIftButton) {
    reachLevel(game, player, 8);
    DB::Gift().setGiftData(GiftGearType::AutoHighValue, offerOf(3));
    openGeneratorGift();
    CreatorGiftManager::ins().onOfferChange();
    clearScreen(game);
}

GALLERY(WeeklyCardPanel) {
    reachLevel(game, player, 6);
    GUIManager::addPop<WeeklyCardPanel>();
}

GALLERY(WeeklyCardPanelRunning) {
    reachLevel(game, player, 6);
    WeeklyCardManager::Instance().ActiveWeeklyCard(MyItemType::WeeklyCard);
    GUIManager::addPop<WeeklyCardPanel>();
}

// The home layer's card button with today's reward waiting.
GALLERY(UIWeeklyCardButton) {
    reachLevel(game, player, 6);
    WeeklyCardManager::Instance().ActiveWeeklyCard(MyItemType::WeeklyCard);
    player.back();
    clearScreen(game);
}

// The top bar's card button, which only the gala's board shows.
GALLERY_UNSTARTED(UIWeeklyCardButtonGala) {
    game.clock.setUtcSeconds(DateTime(2026, 3, 7, 12, 0, 0).stamp());
    player.startSeasoned(12);
    game.wait(1);
    GBattle::init(BattleType::battleCopy21, BaseScene::canvasTrans());
    clearScreen(game);
}

GALLERY(GoldPigPop) {
    reachLevel(game, player, 7);
    DB::User().GoldPigAmount = 95;
    GUIManager::addPop<GoldPigPop>();
}

GALLERY(GoldPigPopReady) {
    reachLevel(game, player, 7);
    DB::User().GoldPigAmount = 240;
    GUIManager::addPop<GoldPigPop>();
}

GALLERY(GiftBranchBanner) {
    reachLevel(game, player, 10);
    openBranchBoard();
    GUIManager::addPop<BattleAreaChoose>();
    player.tap("BattleAreaChoose/branchSceneToggle");
}

GALLERY(GiftBranchBannerBought) {
    reachLevel(game, player, 10);
    openBranchBoard();
    GiftBranchManager::ins().setGiftBranchStoreId(43);
    DB::Gift().AddGiftBranchOrderCount(BattleType::battleCopy1, 2);
    GUIManager::addPop<BattleAreaChoose>();
    player.tap("BattleAreaChoose/branchSceneToggle");
}

GALLERY(GoldPigProgressBar) {
    reachLevel(game, player, 7);
    DB::User().GoldPigAmount = 180;
    game.wait(1.5);
    GUIManager::RemoveAllAutoPop();
    for (const Ref<BasePop>& pop : GUIManager::popLayers()) pop->ForceClose();
    game.wait(0.5);
    GBattle::ActiveBattle()->GoldPigProgressShow(10);
}
