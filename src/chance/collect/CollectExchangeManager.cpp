/*
 * Runs an activity in which a period's item is exchanged for the prizes of a configured list. The
 * base class drives it through the overrides, which pick the period, start it and refill the free
 * refreshes each day. Progress lives in the save, the prize list in the row that SetActivityConfig
 * finds; without that row the getters fall back to empty answers. The lists, the red point and the
 * end of the period all rest on CheckIndexOpen.
 */
#include "chance/collect/CollectExchangeManager.h"

#include "chance/ChancePeriods.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/ChanceRows.h"
#include "data/DB.h"
#include "data/modules/chance/CollectExchangeActivity.h"
#include "data/player/User.h"
#include "framework/time/GTimeCycle.h"

namespace {

// How a period row whose days cannot be read is logged.
constexpr const char* timeComplaint = "cfg_collect_exchanges OpenTime配置错误 ： ";

DataCenter::CollectExchangeActivity& save() {
    return DB::CollectExchangeActivity();
}

// RewardInfoList returns a reference, so the empty list must live as long as the program.
const std::vector<CollectExchangeInfo> noRows;

}  // namespace

ActivityState CollectExchangeManager::RefreshData() {
    if (GTimeCycle::ins().getEverydayState("CheckCollectExchangeNewDay")) {
        save().TodayRefreshCount = 0;
        // Zeroed first because InitToDayDBData writes only when refreshing is switched on;
        // otherwise yesterday's leftover free refreshes would carry over.
        save().TodayResidueRefreshCount = 0;
        InitToDayDBData();
    }
    return ActivityManagerBase::RefreshData();
}

void CollectExchangeManager::InitToDayDBData() {
    const cf_const& constants = cf_const::values();
    if (constants.isOpenCollectExchangeRefresh) {
        save().TodayResidueRefreshCount = constants.collectExchangeTodayRefreshFreeCount;
    }
}

void CollectExchangeManager::SetActivityConfig(int periods) {
    // A period below 1 is read as period 1. If the row is not found, _collectExchange is null,
    // which its readers allow for.
    const int key = std::max(1, periods);
    _collectExchange = DataCfg::cfg_collect_exchanges().find(key);
    if (!_collectExchange) Log::error("CollectExchange 活动配置错误 没有找到期数 ： {}", key);
}

void CollectExchangeManager::ActivityStart(int periods) {
    DataCenter::CollectExchangeActivity& module = save();
    // These two counters run across periods, so they are kept aside and put back around the reset.
    const int opened = module.OpenPanelCount, exchanged = module.TotalExchangeCount;
    module.resetForNewPeriod();
    module.OpenPanelCount = opened;
    module.TotalExchangeCount = exchanged;
    // Has to follow the reset, so that the new period starts with its free refreshes.
    InitToDayDBData();
    module.Period = periods;
    if (const cfg_collect_exchange* row = DataCfg::cfg_collect_exchanges().find(periods)) RefreshTime(*row);
}

void CollectExchangeManager::RefreshTime(const cfg_collect_exchange& nowCfg) {
    ChancePeriods::RefreshTime(save(), nowCfg.OpenTime, timeComplaint);
}

bool CollectExchangeManager::JudgeDuring() {
    // Looks the row up by the saved period instead of using _collectExchange, so the answer does
    // not depend on SetActivityConfig having run.
    const cfg_collect_exchange* row = DataCfg::cfg_collect_exchanges().find(save().Period);
    return ChancePeriods::RunsOn(save(), row ? &row->OpenTime : nullptr, cf_const::values().collectExchangeOpenLevel,
                                 timeComplaint);
}

int CollectExchangeManager::JudgeStartActivity(int& durDays) {
    durDays = 0;
    return ChancePeriods::FirstOpenPeriod(DataCfg::cfg_collect_exchanges(),
                                          cf_const::values().collectExchangeOpenLevel);
}

bool CollectExchangeManager::DuringPop(bool, const Callback<>&) {
    return false;
}

// There is no closing window: the activity goes straight back to NoStart, and the callback is not
// called.
bool CollectExchangeManager::EndingPop(bool, const Callback<>&) {
    SetState(ActivityState::NoStart);
    return false;
}

DataCenter::IPeriodActivity& CollectExchangeManager::periodSave() {
    return save();
}

bool CollectExchangeManager::IsShowRedPoint() {
    return _collectExchange && JudgeDuring() && IsCanItemBuy();
}

int CollectExchangeManager::GetUnLockLevel() const {
    return cf_const::values().collectExchangeOpenLevel;
}

MyItemType CollectExchangeManager::GetConsumeItem() const {
    return _collectExchange ? _collectExchange->myItemType : MyItemType::INVALID;
}

const std::vector<CollectExchangeInfo>& CollectExchangeManager::RewardInfoList() const {
    return _collectExchange ? _collectExchange->RewardInfoList() : noRows;
}

// Searches by the row's own Index, not its position. The pointer leads into the configured list,
// and is null for an unknown index.
const CollectExchangeInfo* CollectExchangeManager::findRow(int index) const {
    const auto& rows = RewardInfoList();
    const auto row = std::ranges::find(rows, index, &CollectExchangeInfo::Index);
    return row == rows.end() ? nullptr : &*row;
}

// A row counts as open when it was exchanged, or when its prize is already owned from elsewhere.
// An unknown index without a record is not open.
bool CollectExchangeManager::CheckIndexOpen(int index) const {
    if (save().ReceivedRewardDict.contains(index)) return true;
    const CollectExchangeInfo* row = findRow(index);
    return row && ChancePeriods::IsOwnedPrize(row->IsMyItem, row->RewardId, row->RewardNum);
}

std::vector<CollectExchangeInfo> CollectExchangeManager::GetNotOpenExchangeInfoList() const {
    std::vector<CollectExchangeInfo> rows;
    for (const CollectExchangeInfo& row : RewardInfoList()) {
        if (!CheckIndexOpen(row.Index)) rows.push_back(row);
    }
    return rows;
}

std::vector<int> CollectExchangeManager::GetNotOpenIndexList() const {
    std::vector<int> indices;
    for (const CollectExchangeInfo& row : GetNotOpenExchangeInfoList()) indices.push_back(row.Index);
    return indices;
}

bool CollectExchangeManager::IsCanItemBuy() const {
    const std::vector<CollectExchangeInfo> rows = GetNotOpenExchangeInfoList();
    // std::ranges::min must not be given an empty range.
    if (rows.empty()) return false;
    // One affordable row is enough, so the cheapest decides: with prices 30, 20 and 10, owning 12
    // gives true.
    const int cheapest = std::ranges::min(rows, {}, &CollectExchangeInfo::ExchangeGoodsNeedNum).ExchangeGoodsNeedNum;
    return DB::User().getItem(GetConsumeItem()) >= cheapest;
}

// Returns the first affordable row in list order, not the cheapest: with prices 30, 20 and 10,
// owning 25 picks the row at 20. 0 means none, so it works only if rows are numbered from 1.
int CollectExchangeManager::GetCanExchangeItemIndex() const {
    const int owned = DB::User().getItem(GetConsumeItem());
    for (const CollectExchangeInfo& row : GetNotOpenExchangeInfoList()) {
        if (row.ExchangeGoodsNeedNum <= owned) return row.Index;
    }
    return 0;
}

// An empty list counts as finished, since 0 >= 0; that includes a period without a row.
bool CollectExchangeManager::IsPeriodsFinish() const {
    const auto& rows = RewardInfoList();
    return std::ranges::count_if(rows, [this](const auto& row) { return CheckIndexOpen(row.Index); }) >=
           std::ssize(rows);
}

int CollectExchangeManager::FreeRefreshCount() const {
    return save().TodayResidueRefreshCount;
}

// The price grows with each refresh of the day up to a limit. With a base of 10, a step of 5 and a
// limit of 30, it is 10 at first, 25 after three refreshes, and 30 instead of 35 after five.
int CollectExchangeManager::GetRefreshGemConsume() const {
    const cf_const& constants = cf_const::values();
    return std::min(constants.collectExchangeRefreshBasicGemsConsume +
                        save().TodayRefreshCount * constants.collectExchangeRefreshGemDelta,
                    constants.collectExchangeRefreshGemLimit);
}

// Forgets only the exchanges; rows whose prize is owned stay open through CheckIndexOpen, and the
// refresh counters are left as they are.
void CollectExchangeManager::ClearExchanged() {
    save().ReceivedRewardDict.Clear();
}
