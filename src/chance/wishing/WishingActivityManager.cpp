/*
 * Decides whether a wishing period runs, prices and draws its wishes, and converts what is left at
 * its end. State lives in three places: the saved record holds the period, its times and the
 * counters; the user's items hold tickets, coins and the wishing value; this object holds copies
 * of the period and level rows and the two reward pools. SetActivityConfig loads the period's row,
 * from which RefreshCurrentLevel picks the level that prices and full values are read from.
 * TriggerWishing expects the price to be taken already, and ends in afterWishReward, which renews
 * the pools.
 */
#include "chance/wishing/WishingActivityManager.h"

#include <climits>
#include <cmath>

#include "chance/ChanceNews.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/chance/Wishing.h"
#include "data/player/User.h"
#include "data/records/EmailInfo.h"
#include "economy/rewards/OwedRewards.h"
#include "enums/EmailRewardActivityType.h"
#include "framework/events/EEvent.h"
#include "framework/time/GTimeCycle.h"
#include "framework/time/GTimer.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Random.h"
#include "services/analytics/LogEvent.h"
#include "services/mail/EmailManager.h"

namespace {

// Stands for "no price known". It is too high to be affordable in practice, and TriggerWishing
// checks for it so that it is never given back as a refund.
constexpr int noCoinWish = INT_MAX;
// Used when the level has no full values, so that the wishing value does not count as full below
// it.
constexpr int noFullValue = 9999999;
constexpr float tablesWait = 0.5f;

DataCenter::Wishing& saved() {
    return DB::Wishing();
}

int owned(MyItemType kind) {
    return DB::User().getItem(kind);
}

// The opening time must be a start and an end joined by a single dash. Dates written with dashes
// of their own would split into more than two parts and be refused.
bool isTwoDates(const cfg_wishingPeriods& row) {
    if (GUtils::SplitStringToStringList(row.openTime, '-').size() == 2) return true;
    Log::error("cfg_wishingPeriods OpenTime配置错误 ： {}", row.openTime);
    return false;
}

// The entry at the index, or the last one beyond the list.
int clampedEntry(const std::vector<int>& list, int index) {
    // The list must not be empty, since the clamp would then have an upper bound of -1; both
    // callers return earlier in that case. With {10, 20, 30}, index 1 gives 20 and index 5 gives
    // 30.
    return list.at(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
}

}  // namespace

// --- The schedule ---

void WishingActivityManager::setup() {
    GTimeServer::OnGotServerTime().add({this, &WishingActivityManager::onGotServerTime});
}

// The server's time can come before the tables have been read; the period is judged once they are there.
void WishingActivityManager::onGotServerTime() {
    if (DataCfg::revision() == 0) {
        // Calls itself again every half second until the tables have a revision.
        GTimer::ins().addDelay({this, &WishingActivityManager::onGotServerTime}, tablesWait, "WishingWaitsForTables");
        return;
    }
    refresh(false);
}

ActivityState WishingActivityManager::RefreshData() {
    // Nothing can be judged without the tables, and nothing is stored then.
    if (DataCfg::revision() == 0) return ActivityState::NoStart;
    if (GTimeCycle::ins().getEverydayState("CheckWishDayData")) saved().TodayGemsExchangeCount = 0;
    return ActivityManagerBase::RefreshData();
}

// A period of 0 or less loads row 1. The row is copied, so _wishCfg does not depend on the table's
// storage. Without a row the red point stays off, the unlock level is INT_MAX and no exchange is
// offered.
void WishingActivityManager::SetActivityConfig(int periods) {
    if (const cfg_wishingPeriods* row = DataCfg::cfg_wishingPeriodss().find(std::max(1, periods))) {
        _wishCfg = *row;
        RefreshCurrentLevel();
    } else {
        _wishCfg.reset();
        Log::error("许愿池活动配置错误");
    }
}

// Judges the saved period by its table row, not by _wishCfg. Without server time the player's
// level alone decides. With it, the saved start and end are rewritten from the row even for a
// player below the opening level, so this query also writes to the record. Of the two times only
// the end is compared here; JudgeStartActivity is where a period's time range is tested before it
// starts.
bool WishingActivityManager::JudgeDuring() {
    const cfg_wishingPeriods* row = DataCfg::cfg_wishingPeriodss().find(saved().Period);
    if (!row) return false;
    const int level = DB::User().Level;
    if (!GTimeServer::IsServerTime()) return level >= row->openLevel;
    if (!isTwoDates(*row)) return false;
    RefreshTime(*row);
    if (level < row->openLevel) return false;
    return saved().EndTime >= GTimeServer::GetLocalTimeStamp();
}

// Gives the first row, in table order, whose level is reached and whose time is valid, or -1 if
// there is none. durDays is set to 0 in either case.
int WishingActivityManager::JudgeStartActivity(int& durDays) {
    durDays = 0;
    const int level = DB::User().Level;
    for (const auto& [id, row] : DataCfg::cfg_wishingPeriodss()) {
        if (row.openLevel <= level && GUtils::IsValidTime(row.openTime)) return id;
    }
    return -1;
}

void WishingActivityManager::ActivityStart(int periods) {
    DataCenter::Wishing& wishing = saved();
    // These two totals run across periods, so they are read before the reset and written back
    // after it.
    const int totalCount = wishing.WishingTotalCount;
    const int openCount = wishing.TotalWishingChooseOpenCount;
    // The wishing value is an item of the user and not part of the record, so it is cleared
    // separately.
    DB::User().ClearItem(MyItemType::WishingValue, "NewWishPeriodOpen");
    // Saved as well as reset, so that a restart does not bring back the last period's counters.
    wishing.resetForNewPeriod();
    wishing.WishingTotalCount = totalCount;
    wishing.TotalWishingChooseOpenCount = openCount;
    wishing.Period = periods;
    if (const cfg_wishingPeriods* row = DataCfg::cfg_wishingPeriodss().find(periods)) RefreshTime(*row);
    // The last period's rewards are not on offer in this one.
    _currentCacheFixedRewardList.reset();
    ClearChooseRewardList();
    RefreshCurrentLevel();
}

// A malformed opening time leaves the saved start and end as they were.
void WishingActivityManager::RefreshTime(const cfg_wishingPeriods& nowCfg) {
    if (!isTwoDates(nowCfg)) return;
    saved().StartTime = GUtils::getTimestamp(nowCfg.openTime, false);
    saved().EndTime = GUtils::getTimestamp(nowCfg.openTime, true);
}

DataCenter::IPeriodActivity& WishingActivityManager::periodSave() {
    return saved();
}

ActivityState WishingActivityManager::GetNoServerTimeState() {
    return JudgeDuring() ? ActivityState::During : ActivityState::NoStart;
}

bool WishingActivityManager::DuringPop(bool, const Callback<>&) {
    return false;
}

// The tickets and coins that are left become what the period says, and arrive by mail. When no mail can be made they
// stay with the player, rather than vanish.
bool WishingActivityManager::EndingPop(bool, const Callback<>&) {
    // Without the period's row nothing could be converted: the end waits for the next query that has it.
    if (!_wishCfg || _wishCfg->ID != saved().Period) {
        Log::warning("wishing pool: the end of period {} waits for its row", static_cast<int>(saved().Period));
        return false;
    }
    std::vector<RewardData> leftovers;
    bool hasLeftovers = false;
    for (const MyItemType kind : NeedConverionList) {
        // Kinds with a count of 0 are listed too; they drop out in ConversionData, where nothing
        // comes to less than 1.
        const int count = owned(kind);
        leftovers.push_back(RewardData().setMyItem(kind, count));
        hasLeftovers = hasLeftovers || count > 0;
    }

    std::shared_ptr<EmailInfo> mail;
    bool keepLeftovers = false;
    if (hasLeftovers) {
        // An empty result means the leftovers are worth nothing under this period's ratios: no
        // mail is made, and they are still cleared below.
        std::vector<RewardData> converted = EndRewardConversion(leftovers);
        if (!converted.empty()) {
            mail = EmailInfo::GetActivityRewardEmailInfo(EmailRewardActivityType::WishActivityEnd, saved().EndTime,
                                                         std::move(converted));
            if (!mail) {
                Log::error("wishing pool: the end mail of period {} could not be made; the tickets and coins stay",
                           static_cast<int>(saved().Period));
                keepLeftovers = true;
            }
        }
    }
    // Cleared after the mail has been made and before it is sent, so a mail that could not be made
    // costs the player nothing.
    if (!keepLeftovers) {
        for (const MyItemType kind : NeedConverionList) DB::User().ClearItem(kind, "EndConversion");
    }
    if (mail) EmailSystem::EmailManager::Instance().RewardSendToEmail(mail);

    SetState(ActivityState::NoStart);
    EEvent::ins().Emit(EEventName::OnWishActivityEnd);
    return false;
}

// --- Levels, prices and the meter ---

void WishingActivityManager::RefreshCurrentLevel() {
    // With no level yet, INT_MAX keeps the first one found from counting as a rise, so loading the
    // row after a restart does not reset the coin price.
    const int old = _currentLevel ? _currentLevel->level : INT_MAX;
    if (!_wishCfg) return _currentLevel.reset();
    const int period = _wishCfg->ID;
    const int wishes = saved().CurrentPeriodWishCount;

    // Looks for the highest threshold that the wishes have reached, whatever the order of the
    // rows. With thresholds of 0, 10 and 30, 12 wishes reach 10. If two rows share that threshold,
    // the first one is taken. TriggerWishing raises the count but does not call this directly, so
    // a new level takes effect at the next call.
    std::optional<int> reached;
    const std::vector<const cfg_wishingLevel*>& rows = levelsOfPeriod(period);
    for (const cfg_wishingLevel* row : rows) {
        if (row->upLevelCount <= wishes) reached = std::max(reached.value_or(INT_MIN), row->upLevelCount);
    }
    _currentLevel.reset();
    if (reached) {
        const auto first = std::ranges::find(rows, *reached, &cfg_wishingLevel::upLevelCount);
        if (first != rows.end()) _currentLevel = **first;
    }
    if (!_currentLevel) {
        Log::error("wishing pool: period {} has no level for {} wishes", period, wishes);
        return;
    }
    LogEvent::ins().UserSet("WishPoolLevel", _currentLevel->level);
    // Coin prices climb with CoinWishingCount, so where the constant says so, a rise in level
    // brings back the first price.
    if (old < _currentLevel->level && cf_const::values().wishPoolUpLevelResetWishCount) saved().CoinWishingCount = 0;
}

// The level rows of a period, in table order. There are some for every period of the calendar, so they are looked
// out once for each period and reading of the tables.
const std::vector<const cfg_wishingLevel*>& WishingActivityManager::levelsOfPeriod(int period) {
    // The list holds pointers into the table, so a new revision must discard them as surely as
    // another period does. One period is kept at a time, and the next call for a different one
    // refills the list behind any reference still held.
    if (period != levelsPeriod || DataCfg::revision() != levelsRevision) {
        periodLevels.clear();
        for (const cfg_wishingLevel& row : DataCfg::cfg_wishingLevels()) {
            if (row.periods == period) periodLevels.push_back(&row);
        }
        levelsPeriod = period;
        levelsRevision = DataCfg::revision();
    }
    return periodLevels;
}

bool WishingActivityManager::IsShowWishRedPoint() {
    return _wishCfg && JudgeDuring() && (IsCanUseWishingCoin() || IsCanUseWishingTicket());
}

// INT_MAX reads as a level that cannot be reached.
int WishingActivityManager::GetUnLockLevel() const {
    return _wishCfg ? _wishCfg->openLevel : INT_MAX;
}

bool WishingActivityManager::IsCanUseWishingTicket() const {
    return owned(MyItemType::WishingTicket) >= cf_const::values().wishTicketConsume;
}

bool WishingActivityManager::IsCanUseWishingCoin() const {
    return owned(MyItemType::WishingCoin) >= GetCurrentWishingNeedCoin();
}

// The price rises with the coin wishes made so far and then stays at the last entry; ticket wishes
// do not move it. With prices of 10, 20 and 30, the first coin wish costs 10, the second 20, and
// the third and later ones 30.
int WishingActivityManager::GetCurrentWishingNeedCoin() const {
    const std::vector<int> prices = _currentLevel ? _currentLevel->GetWishCoinConsumeList() : std::vector<int>{};
    if (prices.empty()) {
        Log::error("许愿币消耗配置错误 : {}", _currentLevel ? _currentLevel->wishingConsume : std::string());
        return noCoinWish;
    }
    return clampedEntry(prices, saved().CoinWishingCount);
}

// WishingFullIndex goes up whenever a full value is used, so "100|200" asks for 100 the first time
// and 200 from then on.
int WishingActivityManager::GetCurrentFullWishingValue() const {
    const std::vector<int> values =
        _currentLevel ? GUtils::SplitStringToIntList(_currentLevel->wishingFullConfig, '|') : std::vector<int>{};
    if (values.empty()) {
        Log::error("祝福值充满配置错误！！！！！！！！！！！！！");
        return noFullValue;
    }
    return clampedEntry(values, saved().WishingFullIndex);
}

bool WishingActivityManager::IsWishingValueFull() const {
    return owned(MyItemType::WishingValue) >= GetCurrentFullWishingValue();
}

// A full value of 0 counts as reached, which also avoids dividing by it. The result is not capped:
// 50 of 200 gives 0.25, and holding more than the full value gives more than 1.
float WishingActivityManager::GetWishValueProgress() const {
    const int full = GetCurrentFullWishingValue();
    if (full == 0) return 1;
    return static_cast<float>(owned(MyItemType::WishingValue)) / static_cast<float>(full);
}

// Moves to the next offer with each exchange of the day and stays at the last one. A row that
// cannot be read is logged and treated as no offer, so the exception does not reach the caller.
WishExchangeInfo WishingActivityManager::GetCurrentExchangeInfo() const {
    if (!_wishCfg) return {};
    try {
        const std::vector<WishExchangeInfo> offers = _wishCfg->GetExchangeInfoList();
        if (offers.empty()) return {};
        return offers.at(
            std::clamp(static_cast<int>(saved().TodayGemsExchangeCount), 0, static_cast<int>(offers.size()) - 1));
    } catch (const std::exception& problem) {
        Log::error("wishing pool: period {} has no usable exchange offer: {}", _wishCfg->ID, problem.what());
        return {};
    }
}

// --- The pools and the wish ---

const std::vector<RewardData>& WishingActivityManager::CurrentCacheFixedRewardList() const {
    // Lets the method return a reference even before the first draw. A reference to the drawn pool
    // changes its content with the next FillRewardList that draws.
    static const std::vector<RewardData> none;
    return _currentCacheFixedRewardList ? *_currentCacheFixedRewardList : none;
}

// Without FocusFill the pool is drawn once and then kept, so asking again does not change what is
// on offer. A draw that came out empty also counts as filled.
void WishingActivityManager::FillRewardList(bool FocusFill) {
    if (FocusFill || !_currentCacheFixedRewardList) {
        _currentCacheFixedRewardList = GetFixedRewardList(cf_const::values().wishFixedRewardCount);
    }
}

// The count must match exactly; a choice that is too long is no more ready than one that is too
// short.
bool WishingActivityManager::IsChooseRewardReady() const {
    return std::ssize(_currentChooseRewardList) == cf_const::values().wishChooseRewardCount;
}

void WishingActivityManager::SetChooseRewardList(std::vector<RewardData> rewards) {
    _currentChooseRewardList = std::move(rewards);
    EEvent::ins().Emit(EEventName::OnWishingRewardListChange);
}

void WishingActivityManager::TriggerWishing(bool isUseTicket) {
    DataCenter::Wishing& wishing = saved();
    DataCenter::User& user = DB::User();
    const cf_const& constants = cf_const::values();
    // Read before CoinWishingCount goes up, since the count selects the price and the refund must
    // match what was taken.
    const int pricePaid = isUseTicket ? constants.wishTicketConsume : GetCurrentWishingNeedCoin();

    if (!isUseTicket) ++wishing.CoinWishingCount;
    // Added before the test for a full value, so the wish that completes it already gets a chosen
    // reward: 90 held, 10 added and 100 needed pays out at once.
    if (!isUseTicket || constants.isTicketAddWishingValue) {
        user.changeItem(MyItemType::WishingValue, constants.wishingValueDelta, "WishScoreWishAdd");
    }
    ++wishing.CurrentPeriodWishCount;
    ++wishing.WishingTotalCount;

    const std::vector<RewardData>& fixed = CurrentCacheFixedRewardList();
    bool isChosen = false;
    if (IsWishingValueFull()) {
        // Read before the index moves on to the next full value. Just this amount is taken, so a
        // surplus carries over: 105 of 100 leaves 5.
        const int full = GetCurrentFullWishingValue();
        isChosen = true;
        ++wishing.WishingFullIndex;
        user.changeItem(MyItemType::WishingValue, -full, "WishValueEffect");
    } else {
        // With "70|30" the draw runs up to 100, and a chosen reward needs more than 70: a random
        // value of 0.5 gives 50 and pays from the fixed pool, 0.9 gives 90 and pays a chosen one.
        // With no weights, both sides are 0 and the fixed pool pays.
        const std::vector<int> weights =
            _wishCfg ? GUtils::SplitStringToIntList(_wishCfg->fixedAndChooseWeight, '|') : std::vector<int>{};
        if (weights.size() != 2) Log::error("固定与自选命中权重配置错误");
        int total = 0;
        for (const int weight : weights) total += weight;
        const float fixedWeight = weights.empty() ? 0.f : static_cast<float>(weights[0]);
        const float draw = Random::shared().value() * static_cast<float>(total);
        if (draw > fixedWeight) {
            isChosen = true;
            if (constants.isHitWishingChooseClearWishingValue) {
                user.changeItem(MyItemType::WishingValue, -owned(MyItemType::WishingValue),
                                "NormalHitChooseRewardClear");
            }
        }
    }
    // Logged here because afterWishReward will have cleared the choice.
    LogEvent::ins().WishingPool_WishClick(CurrentWishLevel(),
                                          RewardDataListExtend::ToRewardLogString(_currentChooseRewardList));

    // A pool that holds nothing cannot pay the price that was taken: the other one pays instead.
    const std::vector<RewardData>* pool = isChosen ? &_currentChooseRewardList : &fixed;
    if (pool->empty()) {
        Log::error("wishing pool: the {} pool is empty, so the other one pays", isChosen ? "chosen" : "fixed");
        pool = isChosen ? &fixed : &_currentChooseRewardList;
    }
    if (pool->empty()) {
        Log::error("wishing pool: both pools are empty; the price is given back");
        const RewardData price =
            RewardData().setMyItem(isUseTicket ? MyItemType::WishingTicket : MyItemType::WishingCoin, pricePaid);
        // A price that was never known is not refunded, or the player would receive INT_MAX coins.
        if (price.count > 0 && price.count < noCoinWish) OwedRewards::ins().grant({price}, "WishRefund", true);
        return afterWishReward();
    }
    // A copy, because the pool it comes from is replaced or cleared in afterWishReward.
    const RewardData reward = Random::shared().pick(*pool);
    LogEvent::ins().WishingPool_Reward(reward.getLogString(), isUseTicket ? "WishTicket" : "WishCoin");

    // The price is paid, so a reward that cannot be granted now is owed, and the pools move on all the same.
    const Callback<> next{this, &WishingActivityManager::afterWishReward};
    // Both callbacks are the same, so the pools are renewed whichever of them is called.
    ChanceNews::grantEarned({reward}, "Wishing", next, next);
}

// The event goes out after both pools have changed, so its listeners see the new fixed rewards
// together with the emptied choice. ClearChooseRewardList sends no event of its own.
void WishingActivityManager::afterWishReward() {
    FillRewardList(true);
    ClearChooseRewardList();
    EEvent::ins().Emit(EEventName::OnWishingRewardListChange);
}

// --- The end of a period ---

std::vector<RewardData> WishingActivityManager::EndRewardConversion(const std::vector<RewardData>& rewards) const {
    std::vector<RewardData> kept;
    for (const RewardData& reward : rewards) {
        // Rewards outside NeedConverionList pass through unchanged, while a listed kind with
        // nothing to convert into is dropped. The merge comes last, as tickets and coins may turn
        // into the same item.
        const bool isConverted = reward.type == RewardType::MyItem &&
                                 std::ranges::find(NeedConverionList, reward.itemType) != NeedConverionList.end();
        if (!isConverted) {
            kept.push_back(reward);
        } else if (const std::optional<RewardData> converted = ConversionData(reward)) {
            kept.push_back(*converted);
        }
    }
    std::vector<RewardData> result;
    cfbt_reward::MergeRewardsData(result, kept);
    return result;
}

// Rounds up, so a small remainder is still worth something: one ticket at a ratio of 0.1 gives 1
// item. The ratio and the resulting item come from the period's row, separately for tickets and
// coins.
std::optional<RewardData> WishingActivityManager::ConversionData(const RewardData& data) const {
    if (!_wishCfg || data.type != RewardType::MyItem) return std::nullopt;
    cfg_wishingPeriods::Conversion conversion;
    if (data.itemType == MyItemType::WishingTicket) {
        conversion = _wishCfg->GetEndTicketInfo();
    } else if (data.itemType == MyItemType::WishingCoin) {
        conversion = _wishCfg->GetEndCoinInfo();
    } else {
        return std::nullopt;
    }
    // In single precision, as the table means it: 0.1 of 30 is 3.
    const float exact = conversion.ratio * static_cast<float>(data.count);
    // The float nearest to 0.1 lies slightly above it, so a wider product with 30 would be just
    // over 3 and round up to 4.
    const float count = std::ceil(exact);
    // Written as a negation so that a count that is not a number is turned away too, along with
    // zero and negative results.
    if (!(count >= 1.f) || count > static_cast<float>(INT_MAX)) return std::nullopt;
    return RewardData().setMyItem(conversion.itemType, static_cast<int>(count));
}
