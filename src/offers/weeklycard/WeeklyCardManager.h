#pragma once

#include <vector>

#include "enums/IapGiftType.h"
#include "enums/MyItemType.h"
#include "framework/singleton/MonoSingleton.h"
#include "platform/core/OrderedMap.h"

struct cfbt_reward;
struct cfg_weeklyCard;

// Runs the weekly cards. A taken card pays a reward on each calendar day of its run; a day that passed unclaimed is
// mailed at the next home visit, and the rest when the card ends. Days count on the local wall clock from 1970.
class WeeklyCardManager : public Velmo::Singleton::MonoSingleton<WeeklyCardManager> {
public:
    // The gift kinds shown in the dialog.
    static inline const std::vector<IapGiftType> ShowTypeList{IapGiftType::WeeklyCard, IapGiftType::SuperWeeklyCard};

    void Init() override;
    void onDestroy() override;

    void BuyFinished(IapGiftType giftType);
    // Starts the card anew from today. The days of a run that is cut short are mailed first.
    void ActiveWeeklyCard(MyItemType itemType);
    bool IsInForce(MyItemType itemType) const;
    bool IsInForce(IapGiftType giftType) const;
    bool IsCanReceiveReward(MyItemType itemType) const;
    bool IsCanReceiveReward(MyItemType itemType, int days) const;
    int GetToDayRewardKey(MyItemType itemType) const;
    void ReceiveToDayReward(MyItemType itemType);
    const cfbt_reward* GetDayRewardCfg(MyItemType itemType, int days) const;
    // The reward row of a day in the card's current period.
    static int GetCurrentPeriodDayRewardID(const cfg_weeklyCard& cfg, int day);
    int64_t GetBuyDays(MyItemType itemType) const;
    int64_t GetEndDays(MyItemType itemType) const;
    int64_t GetEndTime(MyItemType itemType) const;
    const cfg_weeklyCard* GetWeeklyCardCfg(IapGiftType giftType) const;
    const cfg_weeklyCard* GetWeeklyCardCfgByItemType(MyItemType itemType) const;
    // The index of the card's last reward period.
    int GetMaxPeriodNum(MyItemType itemType) const;
    bool IsShowRedPoint() const;
    void CheckWeeklyTimeOut();
    void DayRewardReissueToEmail(MyItemType itemType);
    void CheckDayRewardReissue();

private:
    OrderedMap<MyItemType, int> DayMaxPeriodNumDict;
    std::vector<MyItemType> _timeOutKeyList;
};
