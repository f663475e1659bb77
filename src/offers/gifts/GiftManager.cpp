/*
 * Keeps the gift offers stored in DB::Gift current and decides when their dialogs open.
 * RefreshAutoGift drops expired automatic offers, refills them within the day's allowance and lets
 * the gear whose turn it is pop. ConditionGiftTrigger queues a timed offer or opens an untimed one
 * directly, and RefreshEventGiftInfo takes the queue one entry at a time. A purchase comes back
 * through buyFinishCheck, which books the row and frees the offer that sold it. setup must run
 * first, as it aligns the turn with the saved gear and registers the listeners.
 */
#include "offers/gifts/GiftManager.h"

#include <algorithm>

#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/OfferRows.h"
#include "config/rows/ProductRows.h"
#include "config/rows/StoreRows.h"
#include "data/DB.h"
#include "data/modules/offers/Gift.h"
#include "data/player/Ancient.h"
#include "economy/vip/VipManager.h"
#include "enums/MyItemType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeCycle.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimer.h"
#include "offers/branch/GiftBranchManager.h"
#include "offers/gifts/GiftUtils.h"
#include "rooms/AncientUtils.h"
#include "shell/tutorial/TeacherManager.h"
#include "shell/ui/ShownScreens.h"

namespace {

constexpr float newRoomDelaySeconds = 0.1f;

// In seconds: newData adds its hours to this clock as multiples of 3600, so the cooldowns compared
// with it below are seconds too.
int64_t now() {
    return GTimeServer::GetLocalTimeStamp();
}

int today() {
    return GTimeServer::Now().dayOfYear();
}

// False while no board is active, and for the main board even when its property matches, so
// callers need no null check of their own.
bool isSideBoardOf(BattlePropertyType property) {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    return board && !board->isMain() && board->battlePropertyType() == property;
}

}  // namespace

void GiftManager::setup() {
    const auto& types = autoGiftTypes;
    const auto found = std::ranges::find(types, DB::Gift().PopGearType.Get());
    if (found == types.end()) {
        *popIndex = -1;
        // From -1 the step lands on 0, so a saved gear that is not in the list restarts the turn
        // at the first automatic gear and saves that.
        addPopIndex();
    } else {
        *popIndex = static_cast<int>(found - types.begin());
    }
    EEvent::ins().On(EEventName::IapBuyCallBack, {this, &GiftManager::buyFinishCheck});
    EEvent::ins().On(EEventName::OnNewAncientUnlock, {this, &GiftManager::onNewAncient});
    EEvent::ins().On(EEventName::MyItemNotEnough, {this, &GiftManager::PopGemsGift});
}

// A finished room refills the automatic offers, without showing one.
void GiftManager::onNewAncient(BattleType, int, bool) {
    GTimer::ins().addDelay({this, [this] { RefreshAutoGift(false); }}, newRoomDelaySeconds, "GiftManager onLevelUp");
}

// Has to run before IsCanFillAutoGift is asked, or the fills of an earlier day would count against
// today's allowance.
void GiftManager::_CheckRefreshData() {
    if (GTimeCycle::ins().getEverydayState("ToDayGiftDataFlag")) DB::Gift().ToDayAutoGiftFillCount = 0;
}

// Counts fills, not offers held: an offer that was bought or ran out has still used up its share
// of the day.
bool GiftManager::IsCanFillAutoGift() {
    const int filled = DB::Gift().ToDayAutoGiftFillCount;
    const int allowed = VipManager::Instance().CurrentLevel().dayShowCount;
    Log::info("今日已填充礼包数量： {0}   今日可填充数量： {1}", filled, allowed);
    return filled < allowed;
}

void GiftManager::RefreshAutoGift(bool needPop) {
    _CheckRefreshData();

    bool wantsPop = false;
    if (!needPop) {
        wantsPop = false;
    } else if (ShownScreens::layerIs(MainLayerTypes::Home)) {
        // At home the offer pops only while the player's gold falls short of building a room.
        wantsPop = !AncientUtils::isGoldEnough2BuildRoom(DB::Ancient().CurBattleType);
    } else if (isSideBoardOf(BattlePropertyType::Time)) {
        wantsPop = true;
    } else {
        // Elsewhere the first call that asks gets its chance and uses up the flag, even if a
        // tutorial or an empty candidate list then keeps the dialog back.
        wantsPop = std::exchange(*firstEnterGamePop, false);
    }

    std::vector<std::shared_ptr<GiftData>> candidates;
    for (const GiftGearType type : autoGiftTypes) {
        std::shared_ptr<GiftData> data = DB::Gift().getGiftData(type);
        // An expired record is cleared first, so that the same pass can refill its gear.
        if (data && !checkData(*data)) {
            DB::Gift().setGiftData(type, nullptr);
            data = nullptr;
        }
        // The allowance is asked anew for each gear. With 4 of 5 fills used and both gears empty,
        // the first takes the last fill and the second stays empty.
        if (!data && IsCanFillAutoGift()) {
            data = getNewData(type);
            if (data) ++DB::Gift().ToDayAutoGiftFillCount;
        }
        if (data) candidates.push_back(data);
    }

    const bool levelBoardShown =
        ShownScreens::layerIs(MainLayerTypes::Battle) && isSideBoardOf(BattlePropertyType::Level);
    if (wantsPop && !TeacherManager::ins().isGuiding && !levelBoardShown && !candidates.empty()) {
        // Moves the turn on to a gear that has an offer. If the turn is at AutoLowValue and only
        // AutoHighValue has one, the first round steps on and the second finds the match. The
        // bound ends the search after one full circle.
        for (size_t i = 0; i < autoGiftTypes.size(); ++i) {
            const GiftGearType turn = DB::Gift().PopGearType;
            if (std::ranges::any_of(candidates, [turn](const auto& data) { return data->giftGearType == turn; })) break;
            addPopIndex();
        }
        // Gives the gear in turn one attempt and tells whether the turn moved, which tryPop does
        // only for an offer with no pops left today. The turn is read once, so a move takes effect
        // in the next attempt, not halfway through the candidates.
        const auto tryTurn = [&] {
            const int before = *popIndex;
            const GiftGearType turn = DB::Gift().PopGearType;
            for (const auto& data : candidates) {
                if (data->giftGearType == turn || candidates.size() == 1) tryPop(data);
            }
            return *popIndex != before;
        };
        // One more attempt after a move: if the high offer has 0 pops left and the low one 2, the
        // first attempt passes the turn on and the second opens the low offer.
        if (tryTurn() && !pop) tryTurn();
    }
    EEvent::ins().Emit(EEventName::OnGiftButtonRefresh);
}

// Index and saved gear change together; moving one alone would make the turn differ from what
// setup restores.
void GiftManager::addPopIndex() {
    *popIndex = (*popIndex + 1) % static_cast<int>(autoGiftTypes.size());
    DB::Gift().PopGearType = autoGiftTypes[*popIndex];
}

// False either way when nothing opens, but only a used-up offer passes the turn on; an automatic
// dialog that is still open leaves it where it is. A successful pop keeps the turn too, so a gear
// spends its pops for the day before the other follows.
bool GiftManager::tryPop(const std::shared_ptr<GiftData>& data) {
    if (data->popCount < 1) {
        addPopIndex();
        return false;
    }
    if (pop) return false;
    pop = GiftUtils::pop(true, GiftUtils::getGift(data->id), data, 0);
    return static_cast<bool>(pop);
}

void GiftManager::autoPopClose(const std::shared_ptr<GiftData>& data) {
    pop = nullptr;
    if (!data) return;
    // The pop is charged on closing, not on opening. The record is changed in place through its
    // pointer, so its entry is saved explicitly.
    --data->popCount;
    DB::Gift().GiftData.SaveEntry(DataCenter::formatKey(static_cast<int>(data->giftGearType)));
}

// Tells whether a stored offer may stay, and restores its pops on a new day. A record without an
// end has no positive timeStamp and does not expire here; a bought branch gift stays valid beyond
// its end.
bool GiftManager::checkData(GiftData& data) {
    if (data.timeStamp > 0 && data.timeStamp < now()) {
        return data.giftGearType == GiftGearType::ConditionBranch && GiftBranchManager::ins().IsBought();
    }
    if (data.day != today()) {
        data.day = today();
        data.popCount = data.popCountAll;
        DB::Gift().GiftData.SaveEntry(DataCenter::formatKey(static_cast<int>(data.giftGearType)));
    }
    return true;
}

// Replaces whatever the gear had stored, but only once a row is found: with none, the old record
// stays and null is returned.
std::shared_ptr<GiftData> GiftManager::getNewData(GiftGearType gt) {
    const cf_gift* cfg = GiftUtils::getConfigByGearType(gt);
    if (!cfg) return nullptr;
    std::shared_ptr<GiftData> data = GiftUtils::newData(*cfg, gt);
    DB::Gift().setGiftData(gt, data);
    return data;
}

std::shared_ptr<GiftData> GiftManager::GetConditionGiftData(GiftGearType gt, bool isAutoNew) {
    if (std::shared_ptr<GiftData> data = DB::Gift().getGiftData(gt)) {
        if (checkData(*data)) return data;
        DB::Gift().setGiftData(gt, nullptr);
    }
    return isAutoNew ? getNewData(gt) : nullptr;
}

bool GiftManager::ConditionGiftTrigger(GiftGearType gt, int paramInt, Callback<> popCloseAction,
                                       Callback<> noBuyCloseAction) {
    // True here means that the offer was queued; it may still be waiting behind a running one. The
    // callbacks are passed on as copies, so they are still usable for the direct pop below.
    if (TryEnqueueEventGift(gt, paramInt, popCloseAction, noBuyCloseAction)) return true;
    return static_cast<bool>(popConditionGift(gt, paramInt, popCloseAction, noBuyCloseAction));
}

bool GiftManager::TryEnqueueEventGift(GiftGearType gt, int paramInt, Callback<> popCloseAction,
                                      Callback<> noBuyCloseAction) {
    if (GiftUtils::isAuto(gt)) return false;
    // This draw only shows whether the gear has a timed offer. The queue keeps the gear and its
    // parameter, and getNewData draws the row when the entry's turn comes.
    const cf_gift* cfg = GiftUtils::getConfigByGearType(gt);
    if (!cfg || cfg->autoTime < 1) return false;
    DB::Gift().GiftEventCacheQueue.Edit().push_back({.giftGearType = gt, .paramInt = paramInt});
    DB::Gift().GiftEventCacheQueue.Save();
    RefreshEventGiftInfo(std::move(popCloseAction), std::move(noBuyCloseAction));
    return true;
}

void GiftManager::RefreshEventGiftInfo(Callback<> popCloseAction, Callback<> noBuyCloseAction) {
    DataCenter::Gift& gift = DB::Gift();
    const std::shared_ptr<GiftData> running = gift.CurrentShowEventInfo;
    // An offer that is still running blocks the queue; its entries wait for a later call.
    if (!running || GiftUtils::IsTimeOut(*running)) {
        gift.CurrentShowEventInfo = nullptr;
        auto& queue = gift.GiftEventCacheQueue.Edit();
        // Entries whose gear has no eligible row at this moment are dropped. The first that yields
        // an offer ends the loop and leaves the rest waiting.
        while (!queue.empty()) {
            const EventGiftCacheInfo entry = queue.front();
            queue.pop_front();
            std::shared_ptr<GiftData> data = getNewData(entry.giftGearType);
            if (!data) continue;
            gift.CurrentShowEventInfo = data;
            // Saved before the dialog opens, so the entry has already left the stored queue when
            // the dialog's code runs.
            gift.GiftEventCacheQueue.Save();
            popConditionGift(entry.giftGearType, entry.paramInt, popCloseAction, noBuyCloseAction);
            break;
        }
    }
    // Also covers a queue that was emptied without yielding an offer.
    gift.GiftEventCacheQueue.Save();
    EEvent::ins().Emit(EEventName::OnGiftButtonRefresh);
}

Ref<Component> GiftManager::popConditionGift(GiftGearType gt, int productIdEx, Callback<> popCloseAction,
                                             Callback<> noBuyCloseAction) {
    if (GiftUtils::isAuto(gt)) return nullptr;
    const cf_gift* cfg = GiftUtils::getConfigByGearType(gt);
    if (!cfg) return nullptr;
    // These two gears open as automatic pops; the other condition gears ask for their dialog at
    // once.
    const bool isAuto = gt == GiftGearType::AutoLevelChoose || gt == GiftGearType::ConditionRoom;
    return GiftUtils::pop(isAuto, cfg, nullptr, productIdEx, std::move(noBuyCloseAction), std::move(popCloseAction));
}

void GiftManager::PopGemsGift(MyItemType itemType) {
    if (itemType == MyItemType::Gems) ConditionGiftTrigger(GiftGearType::ConditionGems, 0);
}

void GiftManager::PopEnergyGift(Callback<> popCloseAction, Callback<> noBuyCloseAction) {
    if (!ConditionGiftTrigger(GiftGearType::ConditionEnergy, 0, popCloseAction, noBuyCloseAction)) noBuyCloseAction();
}

void GiftManager::PopAdsFreeGift() {
    DataCenter::Gift& gift = DB::Gift();
    if (GTimeCycle::ins().getEverydayState("AdGiftDayPopCount")) gift.AdGiftDayPopCount = 0;
    if (gift.AdGiftDayPopCount >= cf_const::values().adDayPopCount) return;
    const Ref<GBattle> board = GBattle::ActiveBattle();
    if (board && board->config().HasAdFreeGiftThreeChoonseOne) {
        ConditionGiftTrigger(GiftGearType::ConditionAdsOneOutOfThree, 0);
    } else {
        popConditionGift(GiftGearType::ConditionAdsFree, 0);
    }
    // Counts the calls that got past the cap, whether or not a dialog came of them.
    ++gift.AdGiftDayPopCount;
}

void GiftManager::mergeGiftCheckPop(float mergePercent, int productId, const IsOrderNeedAction& selfJudgeAction) {
    const cf_const& values = cf_const::values();
    if (values.mergeGiftPercent <= 0) return;
    const cfbt_product* product = DataCfg::GetProduct(productId, false, false);
    if (!product) return;
    // Either limit is enough. With limits of 50 and level 8, a percent of 40 passes for a level 9
    // product but not for a level 7 one.
    if (mergePercent < values.mergeGiftPercent && product->level < values.mergeGiftLevel) return;
    if (now() - mergeGiftTime <= values.mergeGiftCd) return;
    // Set before the product is judged, so a product that is turned down starts the cooldown as
    // well.
    mergeGiftTime = now();
    if (selfJudgeAction && selfJudgeAction(productId)) ConditionGiftTrigger(GiftGearType::ConditionMerge, productId);
}

void GiftManager::TryPopBagSlotsGift() {
    if (now() - _lastPopBagSlotsGiftTime < cf_const::values().bagSlotsGiftPopCd) return;
    // The time is taken in the close callback, so the cooldown runs from the dialog's closing, not
    // from its opening.
    ConditionGiftTrigger(GiftGearType::ConditionBagSlots, 0, {this, [this] { _lastPopBagSlotsGiftTime = now(); }});
}

void GiftManager::TryPopBranchGift(bool isForcePop) {
    // Forcing skips the board and the cooldown, but a valid branch offer is still required.
    if (!isForcePop) {
        if (!isSideBoardOf(BattlePropertyType::Level)) return;
        if (now() - _lastPopBranchGiftTime < cf_const::values().giftBranchPopCd) return;
    }
    const std::shared_ptr<GiftData> data = GetConditionGiftData(GiftGearType::ConditionBranch, true);
    if (!data) return;
    // The cooldown starts only if a dialog was really made; a failed pop can be tried again at
    // once.
    if (GiftUtils::pop(false, GiftUtils::getGift(data->id), data, 0)) _lastPopBranchGiftTime = now();
}

void GiftManager::bookBuy(int giftId) {
    if (!DB::Gift().BuyRecord.Contains(giftId)) DB::Gift().BuyRecord.Add(giftId);
}

void GiftManager::buyFinishCheck(bool succ, const cfbt_stores* row) {
    // Taken and cleared on every result, failures included, so that an abandoned take is not
    // credited to a later purchase of the same entry.
    const DialogTake fromDialog = std::exchange(dialogTake, {});
    if (!succ || !row) return;
    // A dialog books the row that it showed; a take from elsewhere books the automatic offer of that entry.
    const bool isDialogTake = fromDialog.storeId == row->id;
    if (isDialogTake) bookBuy(fromDialog.giftId);

    bool matched = false;
    for (const GiftGearType type : autoGiftTypes) {
        const std::shared_ptr<GiftData> data = DB::Gift().getGiftData(type);
        if (!data) continue;
        const cf_gift* cfg = GiftUtils::getGift(data->id);
        if (!cfg) continue;
        const cfbt_stores* store = DataCfg::cfbt_storess().find(cfg->storeId);
        if (!store) {
            Log::error("no this cfbt_storess id: {}", cfg->storeId);
            continue;
        }
        if (store->id != row->id) continue;
        buyRefresh(type);
        if (!isDialogTake) bookBuy(cfg->id);
        matched = true;
        // One purchase frees one automatic offer: if both gears sell the same store row, the
        // second keeps its offer.
        break;
    }
    // Checked apart from the automatic gears, since the running timed offer may sell the same
    // store row.
    if (const std::shared_ptr<GiftData> running = DB::Gift().CurrentShowEventInfo.Get()) {
        const cf_gift* cfg = DataCfg::cf_gifts().find(running->id);
        if (cfg && cfg->storeId == row->id) {
            DB::Gift().CurrentShowEventInfo = nullptr;
            matched = true;
        }
    }
    if (matched || isDialogTake) EEvent::ins().Emit(EEventName::OnGiftButtonRefresh);
}

// Leaves the gear empty until RefreshAutoGift refills it, if the day's allowance permits.
void GiftManager::buyRefresh(GiftGearType gt) {
    DB::Gift().setGiftData(gt, nullptr);
}

void GiftManager::clearData(GiftGearType giftGearType, int giftId) {
    if (!GiftUtils::isAuto(giftGearType)) return;
    DB::Gift().setGiftData(giftGearType, nullptr);
    const std::shared_ptr<GiftData> running = DB::Gift().CurrentShowEventInfo;
    if (running && running->id == giftId) DB::Gift().CurrentShowEventInfo = nullptr;
}

std::vector<GiftData> GiftManager::GetGiftDataListForGearType(GiftGearType gt) {
    std::vector<GiftData> list;
    // Goes through all rows of the gear, without the price band that getConfigByGearType applies.
    for (const cf_gift* cfg : GiftUtils::GetGiftListConfigByGearType(gt)) {
        if (GiftUtils::JudgeConfigCondition(*cfg)) list.push_back(*GiftUtils::newData(*cfg, gt));
    }
    return list;
}

// Waiting queue entries are not counted, nor are records without an end, which IsTimeOut reports
// as over. Two automatic offers and a running timed one give 3.
int GiftManager::GetGiftCanBuyCount() {
    int count = 0;
    for (const GiftGearType type : autoGiftTypes) {
        const std::shared_ptr<GiftData> data = DB::Gift().getGiftData(type);
        if (data && !GiftUtils::IsTimeOut(*data)) ++count;
    }
    const std::shared_ptr<GiftData> running = DB::Gift().CurrentShowEventInfo;
    if (running && !GiftUtils::IsTimeOut(*running)) ++count;
    return count;
}
