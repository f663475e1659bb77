/*
 * Runs the features that may queue an automatic pop, one after another, on a change of layer or a
 * level-up. `refresh` settles ended activity periods at once and leaves the chain to a short
 * timer. The chain calls each feature in a fixed order and finally cuts the queue to length. The
 * pig and rating checks decide from the saved user record and only announce the result through
 * `ActivityNews`.
 */
#include "activities/TriggerPopMgr.h"

#include "activities/ActivityManagerBase.h"
#include "activities/ActivityNews.h"
#include "activities/creatorGet/CreatorGetManager.h"
#include "activities/pass/PassManager.h"
#include "activities/pass/PassPeriodMgr.h"
#include "board/areas/BattleAreaManager.h"
#include "board/live/GBattle.h"
#include "board/predownload/TowerBattleAllResLoader.h"
#include "config/cf_const.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "data/player/User.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "offers/creatorGift/CreatorGiftManager.h"
#include "offers/gifts/GiftManager.h"
#include "rankings/collect/CollectRankingActivityMgr.h"
#include "rankings/goldBlack/RankGoldBlackScoreMgr.h"
#include "rankings/star/StarRankingActivityMgr.h"
#include "rankings/tower/TowerManager.h"
#include "rooms/AncientUtils.h"
#include "services/social/FaceBookFollowUsManager.h"
#include "shell/ui/ShownScreens.h"

namespace {

constexpr float chainDelay = 0.05f;
constexpr int mostAutoPops = 3;
constexpr int firstTowerLevel = 1;

bool isMainBoardActive() {
    const Ref<GBattle> active = GBattle::ActiveBattle();
    return active && active->battleType() == BattleType::battle;
}

bool isPassOpen() {
    return DB::User().Level >= cf_const::values().passOpenLevel;
}

bool isPigFull() {
    // The second number of the list is the amount that counts as full: with "10|30" the pig is
    // full from 30 on.
    return DB::User().GoldPigAmount >= GUtils::SplitStringToIntList(cf_const::values().goldPigGiftGear, '|').at(1);
}

}  // namespace

void TriggerPopMgr::setup() {
    EEvent::ins().On(EEventName::LevelUp, {this, &TriggerPopMgr::onLevelUp});
}

void TriggerPopMgr::onLevelUp() {
    // A level-up on another kind of board, or away from the battle layer, starts no chain.
    if (ShownScreens::layerIs(MainLayerTypes::Battle) && isMainBoardActive()) refresh(true);
}

void TriggerPopMgr::refresh(bool isLevelUp) {
    // A period that ended while the game ran is handled on coming home, so that the next one starts.
    if (ShownScreens::layerIs(MainLayerTypes::Home)) ActivityManagers::RefreshEnding();
    if (isPassOpen() && ShownScreens::layerIs(MainLayerTypes::Battle)) PassPeriodMgr::ins().refresh();
    // The checks in the chain read the layer when the timer fires, not now; only `isLevelUp` is
    // carried over from this call.
    GTimer::ins().addDelay({this, [this, isLevelUp] { runChain(isLevelUp); }}, chainDelay, "GiftManager delay");
}

void TriggerPopMgr::runChain(bool isLevelUp) {
    StarRankingActivityMgr::ins().refresh(false);
    CollectRankingActivityMgr::ins().TryPop();
    FaceBookFollowUsManager::Instance().TryPop();
    BattleAreaManager::ins().refresh();
    CheckPass();
    GiftManager::ins().RefreshAutoGift(!isLevelUp);
    if (isLevelUp) GiftManager::ins().ConditionGiftTrigger(GiftGearType::AutoLevelChoose, 0);
    CheckGoldPigPop();
    CreatorGetManager::ins().refresh();
    CheckRate();
    CreatorGiftManager::ins().refresh();
    RankGoldBlackScoreMgr::ins().refresh();
    // The tower's first level is loaded ahead only while its period runs. `refresh` has to come
    // first, since it can end or start that period.
    if (TowerManager::ins().refresh(false) == ActivityState::During)
        TowerBattleAllResLoader::StartLoad(firstTowerLevel);
    // Has to stay last: it can only trim what the turns above have queued.
    trimQueue();
}

void TriggerPopMgr::CheckPass() {
    if (isPassOpen()) PassManager::ins().Trigger();
}

// The pig shows itself when it unlocks, when it is first full on the main board, and when it is first full at home.
void TriggerPopMgr::CheckGoldPigPop() {
    DataCenter::User& user = DB::User();
    if (ShownScreens::layerIs(MainLayerTypes::Home)) {
        // Home and the main board keep separate flags, so a full pig can show itself once in each
        // place.
        if (user.GoldPigAmountFullFirstEnterHome || !isPigFull()) return;
        user.GoldPigAmountFullFirstEnterHome = true;
    } else if (!isMainBoardActive()) {
        return;
    } else if (!user.GoldPigAmountFullFirstEnterBattle && isPigFull()) {
        user.GoldPigAmountFullFirstEnterBattle = true;
        // A pig that is already full counts as unlocked too; otherwise the next chain would
        // announce the unlocking after the fullness.
        user.GoldPigUnlockFirstEnterBattle = true;
    } else if (user.Level >= cf_const::values().goldPigEnableLevel && !user.GoldPigUnlockFirstEnterBattle) {
        // Reached only if the pig is not newly full, so one chain raises at most one pig dialog.
        user.GoldPigUnlockFirstEnterBattle = true;
    } else {
        return;
    }
    ActivityNews::raise({.kind = ActivityNews::Kind::GoldPigDue});
}

void TriggerPopMgr::CheckRate() {
    const DataCenter::User& user = DB::User();
    // The count picks the stage and the level opens it. With a count of 0, a player past both
    // levels still gets the first request only. Nothing here moves the count on, so the news is
    // raised in every chain until it changes elsewhere.
    const bool isFirstDue = user.RateCount == 0 && user.Level >= cf_const::values().firstRateOpenLevel;
    const bool isSecondDue = user.RateCount == 1 && user.Level >= cf_const::values().secondRateOpenLevel;
    if (isFirstDue || isSecondDue) ActivityNews::raise({.kind = ActivityNews::Kind::RateDue});
}

// Nothing is to stand between a player who has come home with enough gold and the next step of the room.
void TriggerPopMgr::trimQueue() {
    const bool cameToBuild = ShownScreens::layerIs(MainLayerTypes::Home) &&
                             AncientUtils::isGoldEnough2BuildRoom(DB::Ancient().CurBattleType);
    // A limit of 0 empties the automatic queue; otherwise its first three dialogs stay.
    ActivityNews::raise({.kind = ActivityNews::Kind::AutoPopsTrimmed, .most = cameToBuild ? 0 : mostAutoPops});
}
