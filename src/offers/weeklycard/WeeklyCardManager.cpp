/*
 * Keeps the run of a weekly card from activation to its end and pays a reward for a calendar day.
 * The state of a run sits in DB::WeeklyCard(), keyed by item type: buy time, end time, period and
 * the record of paid days. ActiveWeeklyCard writes the times, ReceiveToDayReward pays today, and
 * DayRewardReissueToEmail mails the past days that the record lacks. Both paying paths book the
 * day in the same record, which keeps a day from being paid twice. A timer tick ends runs whose
 * time is up and announces the change.
 */
#include "offers/weeklycard/WeeklyCardManager.h"

#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/offers/WeeklyCard.h"
#include "data/records/EmailInfo.h"
#include "framework/events/EEvent.h"
#include "framework/time/DateTimeExtend.h"
#include "framework/time/GTimeServer.h"
#include "framework/time/GTimeUtils.h"
#include "framework/time/GTimer.h"
#include "offers/OfferNews.h"
#include "services/analytics/LogEvent.h"
#include "services/mail/EmailManager.h"
#include "shell/ui/ShownScreens.h"

class Store;

namespace {

constexpr const char* timeOutTag = "WeeklyCountDown";

int key(MyItemType itemType) {
    return static_cast<int>(itemType);
}

int64_t today() {
    return DateTimeExtend::TotalDays(GTimeServer::Now());
}

int64_t dayOf(int64_t stamp) {
    return DateTimeExtend::TotalDays(GTimeUtils::ConvertToLocalOrUtcDateTime(stamp));
}

const WeeklyCardRewardRecord* recordOf(MyItemType itemType) {
    return DB::WeeklyCard().WeeklyCardRewardRecordDict.find(key(itemType));
}

}  // namespace

void WeeklyCardManager::Init() {
    for (const auto& [giftType, row] : DataCfg::cfg_weeklyCards()) {
        DayMaxPeriodNumDict.set(row.itemType, row.GetMaxPeriodNum());
    }
    GTimer::ins().addTick({this, &WeeklyCardManager::CheckWeeklyTimeOut}, 1, timeOutTag);
}

void WeeklyCardManager::onDestroy() {
    // Must name the same object and method that Init registered, or the timer would go on calling
    // a destroyed manager.
    GTimer::ins().removeTick({this, &WeeklyCardManager::CheckWeeklyTimeOut});
    MonoSingleton::onDestroy();
}

const cfg_weeklyCard* WeeklyCardManager::GetWeeklyCardCfg(IapGiftType giftType) const {
    const cfg_weeklyCard* row = DataCfg::cfg_weeklyCards().find(giftType);
    if (!row) Log::error("没有找到giftType 为 {0} 的weeklyConfig", static_cast<int>(giftType));
    return row;
}

const cfg_weeklyCard* WeeklyCardManager::GetWeeklyCardCfgByItemType(MyItemType itemType) const {
    for (const auto& [giftType, row] : DataCfg::cfg_weeklyCards()) {
        if (row.itemType == itemType) return &row;
    }
    Log::error("配置错误");
    return nullptr;
}

int WeeklyCardManager::GetMaxPeriodNum(MyItemType itemType) const {
    const int* count = DayMaxPeriodNumDict.find(itemType);
    // The cache holds the number of periods and callers get the last index: 3 periods give 2. A
    // kind that Init did not cache is looked up in the table, and an unknown one gives 0.
    if (count) return *count - 1;
    const cfg_weeklyCard* row = GetWeeklyCardCfgByItemType(itemType);
    return row ? row->GetMaxPeriodNum() - 1 : 0;
}

void WeeklyCardManager::BuyFinished(IapGiftType giftType) {
    const cfg_weeklyCard* row = GetWeeklyCardCfg(giftType);
    if (!row) return;
    // What comes with the card is granted with its store entry: this only shows it.
    if (const cfbt_reward* reward = DataCfg::cfbt_rewards().find(row->rewardId)) {
        OfferNews::raise({.kind = OfferNews::Kind::RewardsShown,
                          .rewards = reward->getRewardDatas(false, false, true),
                          .tag = "BuyWeekly"});
    } else {
        Log::error("weekly card {} lacks its reward {}", static_cast<int>(giftType), row->rewardId);
    }
    LogEvent::ins().Week_Card_Callback(row->itemType, ShownScreens::popShown<Store>() ? "Shop" : "FrontPage");
    ActiveWeeklyCard(row->itemType);
}

void WeeklyCardManager::ActiveWeeklyCard(MyItemType itemType) {
    const cfg_weeklyCard* row = GetWeeklyCardCfgByItemType(itemType);
    if (!row) return;
    DataCenter::WeeklyCard& cards = DB::WeeklyCard();
    // A run that is cut short keeps what it owes: its unclaimed past days are mailed, and the new run starts clean.
    if (cards.WeeklyCardBuyTimeDict.contains(key(itemType))) {
        // Mailing comes first because it reads the old buy time, end time and period, which are
        // overwritten below, and the old record, which is erased next.
        DayRewardReissueToEmail(itemType);
        // Day keys start at 0 again in the new run, so a leftover entry for day 0 would make the
        // new first day look claimed.
        cards.WeeklyCardRewardRecordDict.Edit().erase(key(itemType));
        cards.WeeklyCardRewardRecordDict.Save();
    }
    const int64_t now = GTimeServer::GetLocalTimeStamp();
    cards.CurrentPeriodDict.Set(key(itemType), cards.GetAddCurrentPerid(itemType));
    cards.AddBuyNum(itemType);
    cards.WeeklyCardBuyTimeDict.Set(key(itemType), now);
    // The end is counted from the midnight that began today, not from the moment of purchase, so
    // the purchase day is a full day of the run. A card of 7 days taken at 18:00 on day 20000 ends
    // at the midnight that begins day 20007 and pays keys 0 to 6.
    const int64_t midnight = GTimeUtils::GetLocalTimeStamp(GTimeServer::Now().date());
    cards.WeeklyCardEndTimeDict.Set(key(itemType), midnight + int64_t{row->durationDay} * 86'400);
    EEvent::ins().Emit(EEventName::OnWeeklyStatusChange);
    LogEvent::ins().Week_Card_Cost(itemType, cards.GetBuyNum(itemType));
}

bool WeeklyCardManager::IsInForce(MyItemType itemType) const {
    if (!GetWeeklyCardCfgByItemType(itemType)) return false;
    const DataCenter::WeeklyCard& cards = DB::WeeklyCard();
    const int64_t* bought = cards.WeeklyCardBuyTimeDict.find(key(itemType));
    const int64_t* ends = cards.WeeklyCardEndTimeDict.find(key(itemType));
    if (!bought || !ends) return false;
    const int64_t now = GTimeServer::GetLocalTimeStamp();
    // The end is exclusive. A clock that stands before the purchase also counts as not in force.
    return now < *ends && now >= *bought;
}

bool WeeklyCardManager::IsInForce(IapGiftType giftType) const {
    const cfg_weeklyCard* row = GetWeeklyCardCfg(giftType);
    return row && IsInForce(row->itemType);
}

bool WeeklyCardManager::IsCanReceiveReward(MyItemType itemType) const {
    return IsInForce(itemType) && IsCanReceiveReward(itemType, GetToDayRewardKey(itemType));
}

bool WeeklyCardManager::IsCanReceiveReward(MyItemType itemType, int days) const {
    const WeeklyCardRewardRecord* record = recordOf(itemType);
    // No record at all means that nothing has been claimed yet. Whether the card runs and whether
    // the day lies within the run is not checked here; the overload without a day checks the run
    // first.
    return !record || !record->RecordDict.contains(days);
}

int WeeklyCardManager::GetToDayRewardKey(MyItemType itemType) const {
    // Without this check a card with no purchase would give the whole day count since 1970,
    // because GetBuyDays answers 0 for it.
    if (!DB::WeeklyCard().WeeklyCardBuyTimeDict.contains(key(itemType))) return 0;
    // Calendar days are subtracted, not spans of 24 hours: taken late on day 20000, the card is at
    // key 1 from the next midnight.
    return static_cast<int>(today() - GetBuyDays(itemType));
}

const cfbt_reward* WeeklyCardManager::GetDayRewardCfg(MyItemType itemType, int days) const {
    const cfg_weeklyCard* row = GetWeeklyCardCfgByItemType(itemType);
    const cfbt_reward* reward = row ? DataCfg::cfbt_rewards().find(GetCurrentPeriodDayRewardID(*row, days)) : nullptr;
    if (!reward) Log::error("weekly card {} has no reward for day {}", key(itemType), days);
    return reward;
}

int WeeklyCardManager::GetCurrentPeriodDayRewardID(const cfg_weeklyCard& cfg, int day) {
    try {
        return cfg.GetDayRewardID(day, DB::WeeklyCard().GetCurrentPeriod(cfg.itemType));
    } catch (const std::exception& problem) {
        Log::error("weekly card {}: {}", static_cast<int>(cfg.itemType), problem.what());
        // The 0 is looked up like any other id, and GetDayRewardCfg logs and returns null if no
        // reward row answers to it.
        return 0;
    }
}

void WeeklyCardManager::ReceiveToDayReward(MyItemType itemType) {
    if (!IsCanReceiveReward(itemType)) return;
    const int day = GetToDayRewardKey(itemType);
    const cfbt_reward* reward = GetDayRewardCfg(itemType, day);
    // Leaving before the booking keeps the day unclaimed when its reward row can't be found.
    if (!reward) return;
    // The card is paid for: the day is booked now, and a refused grant stays owed.
    DB::WeeklyCard().ReceiveToDayWeeklyCardReward(itemType, day, reward->id);
    const std::vector<RewardData> rewards = reward->getRewardDatas(false, false, false);
    OfferNews::grantEarned(rewards, "WeeklyTodayRewardReceive");
    // Day keys start at 0 while the log counts from 1, so key 0 is logged as day 1.
    LogEvent::ins().Week_Card_Reward(day + 1, DB::WeeklyCard().GetBuyNum(itemType),
                                     RewardDataListExtend::ToRewardLogString(rewards), itemType);
}

int64_t WeeklyCardManager::GetBuyDays(MyItemType itemType) const {
    const int64_t* stamp = DB::WeeklyCard().WeeklyCardBuyTimeDict.find(key(itemType));
    return stamp ? dayOf(*stamp) : 0;
}

int64_t WeeklyCardManager::GetEndDays(MyItemType itemType) const {
    const int64_t* stamp = DB::WeeklyCard().WeeklyCardEndTimeDict.find(key(itemType));
    return stamp ? dayOf(*stamp) : 0;
}

int64_t WeeklyCardManager::GetEndTime(MyItemType itemType) const {
    return DB::WeeklyCard().WeeklyCardEndTimeDict.valueOr(key(itemType));
}

bool WeeklyCardManager::IsShowRedPoint() const {
    return IsCanReceiveReward(MyItemType::WeeklyCard) || IsCanReceiveReward(MyItemType::SuperWeeklyCard);
}

void WeeklyCardManager::DayRewardReissueToEmail(MyItemType itemType) {
    if (!DB::WeeklyCard().WeeklyCardBuyTimeDict.contains(key(itemType))) return;
    const int64_t buyDay = GetBuyDays(itemType);
    // Today is left out, and so is all from the end day on. Bought on day 20000 and ending on day
    // 20007, a call on day 20003 covers keys 0 to 2, and one on day 20010 covers keys 0 to 6. On
    // the day of purchase the range is empty.
    const int64_t last = std::min(today() - 1, GetEndDays(itemType) - 1);
    const int dayNum = static_cast<int>(last - buyDay + 1);
    for (int day = 0; day <= last - buyDay; ++day) {
        if (!IsCanReceiveReward(itemType, day)) continue;
        const cfbt_reward* reward = GetDayRewardCfg(itemType, day);
        if (!reward) continue;
        const std::vector<RewardData> rewards = reward->getRewardDatas(false, false, false);
        EmailSystem::EmailManager::Instance().RewardSendToEmail(EmailInfo::GetActivityRewardEmailInfo(
            EmailRewardActivityType::WeeklyCardReward, GTimeServer::GetLocalTimeStamp(), rewards));
        // Booking the mailed day makes the next call skip it, as the home visit check and the
        // timeout can both come through here for the same run.
        DB::WeeklyCard().ReceiveToDayWeeklyCardReward(itemType, day, reward->id);
        LogEvent::ins().Week_Card_Reward(dayNum, DB::WeeklyCard().GetBuyNum(itemType),
                                         RewardDataListExtend::ToRewardLogString(rewards), itemType);
    }
}

void WeeklyCardManager::CheckWeeklyTimeOut() {
    // Ended kinds are collected first, so that the loop over the end times is finished before data
    // of the same store is cleared.
    _timeOutKeyList.clear();
    const int64_t now = GTimeServer::GetLocalTimeStamp();
    for (const auto& [kind, ends] : DB::WeeklyCard().WeeklyCardEndTimeDict) {
        if (ends < now) _timeOutKeyList.push_back(static_cast<MyItemType>(kind));
    }
    for (const MyItemType kind : _timeOutKeyList) {
        // The mailing needs the buy time, the end time and the record, so it has to run before the
        // clearing.
        DayRewardReissueToEmail(kind);
        DB::WeeklyCard().ClearWeeklyTimeOutData(kind);
    }
    if (!_timeOutKeyList.empty()) EEvent::ins().Emit(EEventName::OnWeeklyStatusChange);
}

void WeeklyCardManager::CheckDayRewardReissue() {
    // This serves running cards too: today's reward stays open for the player to claim by hand.
    DayRewardReissueToEmail(MyItemType::WeeklyCard);
    DayRewardReissueToEmail(MyItemType::SuperWeeklyCard);
}
