/*
 * Changes the weekly card maps, which are keyed by item kind: drops what belongs to a card that
 * ran out, records a day's reward, and works out the next period.
 */
#include "data/modules/offers/WeeklyCard.h"

#include "config/DataCfg.h"
#include "config/rows/OfferRows.h"

namespace DataCenter {

void WeeklyCard::ClearWeeklyTimeOutData(MyItemType kind) {
    const auto forget = [key = static_cast<int>(kind)](auto& field) {
        field.Edit().erase(key);
        field.Save();
    };
    forget(WeeklyCardEndTimeDict);
    forget(WeeklyCardRewardRecordDict);
    forget(WeeklyCardBuyTimeDict);
}

void WeeklyCard::ReceiveToDayWeeklyCardReward(MyItemType kind, int days, int rewardId) {
    const int key = static_cast<int>(kind);
    WeeklyCardRewardRecordDict.Edit().getOrAdd(key).RecordDict.set(days, {.RewardID = rewardId});
    WeeklyCardRewardRecordDict.SaveEntry(key);
}

int WeeklyCard::GetAddCurrentPerid(MyItemType kind) const {
    int last = 0;
    for (const auto& [giftType, row] : DataCfg::cfg_weeklyCards()) {
        if (row.itemType == kind) {
            // Periods count from 0, so three of them give 2 here: a card never bought goes from -1
            // to 0, then to 1, 2 and 2 again. Without a matching row the answer is 0.
            last = row.GetMaxPeriodNum() - 1;
            break;
        }
    }
    return std::max(0, std::min(GetCurrentPeriod(kind) + 1, last));
}

}  // namespace DataCenter
