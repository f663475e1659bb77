/*
 * Runs the collect lottery's periods, board, draws and prices on top of one saved module, with the
 * period's config row cached beside it. A starting period resets the module, refills the free
 * counts and deals a board. A draw then picks a closed cell, records the win, marks the cell open
 * and books the prize with OwedRewards, to be paid later by ticket. Prices and free counts are
 * worked out from the saved counters when asked for, so whoever charges for a draw or a refresh
 * has to update those counters. SetActivityConfig has to find a row before a board can be dealt.
 */
#include "chance/collect/CollectLotteryManager.h"

#include "chance/ChancePeriods.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/ChanceRows.h"
#include "data/DB.h"
#include "data/modules/chance/CollectLotteryActivity.h"
#include "data/player/User.h"
#include "economy/ads/Ads.h"
#include "economy/rewards/OwedRewards.h"
#include "enums/ADPlacement.h"
#include "enums/MyItemType.h"
#include "enums/ScratchType.h"
#include "framework/time/GTimeCycle.h"
#include "platform/core/Random.h"
#include "services/analytics/LogEvent.h"
#include "shell/GameManager.h"

namespace {

// How a period row whose days cannot be read is logged.
constexpr const char* timeComplaint = "cfg_collect_lotterys OpenTime配置错误 ： ";
constexpr const char* rewardTag = "CollectLotteryReward";

// Handed out by reference, so an assignment through it changes the stored module itself, even from
// a const method of the manager.
DataCenter::CollectLotteryActivity& save() {
    return DB::CollectLotteryActivity();
}

// RewardId is a MyItemType only when isMyItem is set; otherwise it is a product id. The flag keeps
// a product whose id happens to equal Room's number from being taken for a room.
bool isRoomOrDecoration(const CollectLotteryInfo& prize) {
    const auto kind = static_cast<MyItemType>(prize.RewardId);
    return prize.isMyItem && (kind == MyItemType::Room || kind == MyItemType::DecorateReward);
}

}  // namespace

ActivityState CollectLotteryManager::RefreshData() {
    // The day's counters are zeroed before the base class refreshes the state, so that whatever
    // follows sees the new day's values.
    if (GTimeCycle::ins().getEverydayState("CheckCollectLotteryNewDay")) {
        save().ToDayRefreshCount = 0;
        save().ToDayCollectGoodsBuyCount = 0;
        save().ToDayResidueRefreshCount = 0;
        // Comes after the zeroing above: with refreshes switched off it grants nothing, and the
        // free count then stays at 0.
        InitToDayDBData();
    }
    return ActivityManagerBase::RefreshData();
}

void CollectLotteryManager::InitToDayDBData() {
    const cf_const& constants = cf_const::values();
    if (constants.isOpenCollectLotteryRefresh) {
        save().ToDayResidueRefreshCount = constants.collectLotteryToDayRefreshFreeCount;
    }
}

void CollectLotteryManager::SetActivityConfig(int periods) {
    // A period below 1 falls back to row 1, so a config can be shown before any period has
    // started. If the row is missing the pointer becomes null, which the other methods have to
    // allow for.
    const int key = std::max(1, periods);
    _collectLottery = DataCfg::cfg_collect_lotterys().find(key);
    if (!_collectLottery) Log::warning("CollectLottery 活动配置错误 没有找到期数 ： {}", key);
}

// Starts a period from a reset module. The three running totals are copied out before the reset
// and put back after it, so they go on counting across periods. The board is dealt last, from
// _collectLottery, which must already hold this period's row; the dealing also reads the list of
// wins, so it has to follow the reset.
void CollectLotteryManager::ActivityStart(int periods) {
    DataCenter::CollectLotteryActivity& module = save();
    const int opened = module.OpenPanelCount, drawn = module.TotalLotteryCount, spent = module.TotalDiamondConsumeCount;
    module.resetForNewPeriod();
    module.OpenPanelCount = opened;
    module.TotalLotteryCount = drawn;
    module.TotalDiamondConsumeCount = spent;
    module.PeriodFreeOpenCount = cf_const::values().collectLotteryPeriodFreeOpenCount;
    InitToDayDBData();
    module.Period = periods;
    // Here the row is looked up by the exact period, without the fallback to row 1, so a period
    // with no row leaves the times as the reset left them.
    if (const cfg_collect_lottery* row = DataCfg::cfg_collect_lotterys().find(periods)) RefreshTime(*row);
    GenerateCollectLotteryRewardDict();
}

void CollectLotteryManager::RefreshTime(const cfg_collect_lottery& nowCfg) {
    ChancePeriods::RefreshTime(save(), nowCfg.OpenTime, timeComplaint);
}

bool CollectLotteryManager::JudgeDuring() {
    // Goes by the saved period rather than the cached row, so the answer does not depend on
    // SetActivityConfig having run.
    const cfg_collect_lottery* row = DataCfg::cfg_collect_lotterys().find(save().Period);
    return ChancePeriods::RunsOn(save(), row ? &row->OpenTime : nullptr, cf_const::values().collectLotteryOpenLevel,
                                 timeComplaint);
}

int CollectLotteryManager::JudgeStartActivity(int& durDays) {
    durDays = 0;
    return ChancePeriods::FirstOpenPeriod(DataCfg::cfg_collect_lotterys(), cf_const::values().collectLotteryOpenLevel);
}

bool CollectLotteryManager::DuringPop(bool, const Callback<>&) {
    return false;
}

bool CollectLotteryManager::EndingPop(bool, const Callback<>&) {
    // There is nothing to show at the end, so the state goes straight to NoStart, and false tells
    // that no pop was opened.
    SetState(ActivityState::NoStart);
    return false;
}

DataCenter::IPeriodActivity& CollectLotteryManager::periodSave() {
    return save();
}

bool CollectLotteryManager::isLimited(int rewardId, bool isMyItem) const {
    if (!_collectLottery) return false;
    // Items and products have separate limit lists because their ids may coincide: id 5 can be
    // limited as a product and free as an item.
    const std::vector<int> limits =
        isMyItem ? _collectLottery->GetLimitMyItemList() : _collectLottery->GetLimitProductList();
    return std::ranges::find(limits, rewardId) != limits.end();
}

// Filters the pool first, then deals from what is left. The saved board is replaced as a whole, so
// cells still closed on the old one are lost. Without a config row the old board stays.
void CollectLotteryManager::GenerateCollectLotteryRewardDict() {
    if (!_collectLottery) return;
    std::vector<CollectLotteryInfo> candidates;
    for (const CollectLotteryInfo& prize : _collectLottery->RewardInfoList()) {
        if (ChancePeriods::IsOwnedPrize(prize.isMyItem, prize.RewardId, prize.RewardNum)) continue;
        // Wins are looked for in the whole period's record, including those that RecordWin moved
        // to negative keys. A win of an unlimited prize does not bar it from the next board.
        const bool wonLimited = std::ranges::any_of(save().ReceivedRewardDict, [&](const auto& entry) {
            const CollectLotteryRewardInfo& won = entry.second;
            return won.rewardId == prize.RewardId && won.isMyItem == prize.isMyItem &&
                   isLimited(prize.RewardId, prize.isMyItem);
        });
        if (wonLimited) continue;
        // A room or a decoration can be won once, so a board holds it once.
        const bool isRepeat = isRoomOrDecoration(prize) && std::ranges::any_of(candidates, [&](const auto& other) {
                                  // For these kinds RewardNum tells one from another: two pool
                                  // rows for room 3 give one candidate, while rooms 3 and 4 both
                                  // stay.
                                  return other.RewardId == prize.RewardId && other.RewardNum == prize.RewardNum;
                              });
        if (isRepeat) continue;
        candidates.push_back(prize);
    }

    OrderedMap<int, CollectLotteryInfo> board;
    const int count = _collectLottery->rewardShowCount;
    // Too few candidates leave the board empty rather than partly filled: with 10 candidates for
    // 12 cells nothing is dealt, and IsPeriodsFinish is then true.
    if (std::ssize(candidates) < count) {
        Log::error("需要随机的个数比List 还要多 ListCount : {}  随机个数 ： {} ", candidates.size(), count);
    } else {
        Random& random = Random::shared();
        for (int key = 0; key < count; ++key) {
            const int pick = random.range(0, static_cast<int>(candidates.size()));
            CollectLotteryInfo cell = candidates[pick];
            // Taking the pick out of the pool keeps one pool row from filling two cells. It also
            // shrinks the range of the next pick, which the check above keeps from running empty.
            candidates.erase(candidates.begin() + pick);
            // The pool row's own index gives way to the cell's key, 0 to count - 1. The draw
            // relies on Index and key being equal.
            cell.Index = key;
            cell.status = CollectLotteryItemStatus::Normal;
            board.set(key, cell);
        }
    }
    save().CurrentRewardDict = std::move(board);
}

void CollectLotteryManager::RecordWin(const CollectLotteryInfo& info) {
    // Wins are stored under cell keys, and each new board uses the same keys again, so a win on
    // cell 2 would overwrite the one made on cell 2 of an earlier board. That matters only for
    // limited prizes, which must stay on record to be kept out of later boards.
    auto& received = save().ReceivedRewardDict;
    if (const CollectLotteryRewardInfo* earlier = received.find(info.Index);
        earlier && isLimited(earlier->rewardId, earlier->isMyItem)) {
        int spare = -1;
        // Finds a key below all those in use, and never above -1. With keys 0 and 3 it gives -1;
        // with -2, -1 and 3 it gives -3. Cells start at 0, so no later win can land on it.
        for (const auto& [key, won] : received) spare = std::min(spare, key - 1);
        received.Set(spare, *earlier);
    }
    received.Set(info.Index, {.rewardId = info.RewardId, .isMyItem = info.isMyItem});
    CollectLotteryInfo opened = info;
    opened.status = CollectLotteryItemStatus::Open;
    save().CurrentRewardDict.Set(info.Index, opened);
}

LotteryDraw CollectLotteryManager::draw() {
    const std::vector<int> closed = GetNotOpenIndexList();
    const int hit = closed.at(Random::shared().range(0, static_cast<int>(closed.size())));
    // A copy, because RecordWin replaces this entry of the board while the prize is still to be
    // built from it.
    const CollectLotteryInfo cell = save().CurrentRewardDict.at(hit);
    RecordWin(cell);
    RewardData prize;
    if (cell.isMyItem) {
        prize.setMyItem(static_cast<MyItemType>(cell.RewardId), cell.RewardNum);
    } else {
        prize.setProduct(cell.RewardId, cell.RewardNum);
    }
    LotteryDraw drawn{.hit = hit, .prize = {prize}};
    drawn.ticket = OwedRewards::ins().promise(drawn.prize, rewardTag);
    // Reported with the booking, so that a prize paid only after a restart is reported too, and only once.
    LogEvent::ins().Scratch_Reward(ScratchType::CollectLottery, drawn.prize, 0);
    return drawn;
}

void CollectLotteryManager::payDraw(LotteryDraw& draw, Callback<> paid, Callback<> owed) {
    // The ticket is cleared before the payment starts, so a second call does nothing, even one
    // made from a callback. Such a call runs neither `paid` nor `owed`.
    if (const int ticket = std::exchange(draw.ticket, 0)) OwedRewards::ins().pay(ticket, false, paid, owed);
}

void CollectLotteryManager::payUnseen(LotteryDraw& draw) {
    // Shares the ticket with payDraw, so whichever of the two comes first pays and the other finds
    // 0.
    if (const int ticket = std::exchange(draw.ticket, 0)) OwedRewards::ins().pay(ticket, true);
}

int CollectLotteryManager::GetUnLockLevel() const {
    return cf_const::values().collectLotteryOpenLevel;
}

MyItemType CollectLotteryManager::GetConsumeItem() const {
    return _collectLottery ? _collectLottery->myItemType : MyItemType::INVALID;
}

int CollectLotteryManager::GetConsumeItemVal() const {
    const cf_const& constants = cf_const::values();
    // The price rises with each token purchase of the day up to a cap. With a base of 10, a step
    // of 5 and a cap of 30, it is 10 at first, 25 after three purchases, and 30 from the fourth
    // on.
    return std::min(constants.collectLotteryGoodsConsumeBasic +
                        save().ToDayCollectGoodsBuyCount * constants.collectLotteryGoodsConsumeDelta,
                    constants.collectLotteryGoodsConsumeMaxLimit);
}

int CollectLotteryManager::GetGemConsumeNum() const {
    const cf_const& constants = cf_const::values();
    return std::min(constants.collectLotteryGemsConsumeBasic +
                        save().ToDayDiamondBuyCount * constants.collectLotteryGemsConsumeDelta,
                    constants.collectLotteryGemsConsumeMaxLimit);
}

int CollectLotteryManager::GetRefreshGemConsume() const {
    const cf_const& constants = cf_const::values();
    // Grows with the day's refresh count, which RefreshData zeroes, so the first refresh of a day
    // is back at the base price, or at the limit if that is lower.
    return std::min(constants.collectLotteryRefreshBasicGemsConsume +
                        save().ToDayRefreshCount * constants.collectLotteryRefreshGemDelta,
                    constants.collectLotteryRefreshGemLimit);
}

int CollectLotteryManager::FreeOpenCount() const {
    return save().PeriodFreeOpenCount;
}

int CollectLotteryManager::FreeRefreshCount() const {
    return save().ToDayResidueRefreshCount;
}

bool CollectLotteryManager::IsCanItemBuy() const {
    return DB::User().getItem(GetConsumeItem()) >= GetConsumeItemVal();
}

bool CollectLotteryManager::IsCanVideoAd() const {
    return Ads::IsCanShowRewardAd(ADPlacementReward::CollectLotteryBuy);
}

std::vector<int> CollectLotteryManager::GetNotOpenIndexList() const {
    std::vector<int> closed;
    for (const auto& [key, cell] : save().CurrentRewardDict) {
        if (cell.status == CollectLotteryItemStatus::Normal) closed.push_back(cell.Index);
    }
    return closed;
}

bool CollectLotteryManager::IsPeriodsFinish() const {
    return GetNotOpenIndexList().empty();
}

bool CollectLotteryManager::IsShowRedPoint() {
    // The config is checked first, so that the token balance is not asked for with an INVALID
    // item. After that one way to draw without gems is enough.
    return _collectLottery && JudgeDuring() && (IsCanItemBuy() || IsCanVideoAd() || FreeOpenCount() > 0);
}
