#pragma once

#include "config/enums/IapGiftType.h"
#include "config/enums/MyItemType.h"
#include "framework/singleton/MonoSingleton.h"

// Runs the weekly cards.
class WeeklyCardManager : public Velmo::Singleton::MonoSingleton<WeeklyCardManager> {
public:
    // PENDING(offers): start a period of the card
    void ActiveWeeklyCard(MyItemType /*itemType*/) {}
    // The index of the card's last reward period.
    // PENDING(offers): count the periods of the card's row
    int GetMaxPeriodNum(MyItemType /*itemType*/) const { return 0; }
    // PENDING(offers): grant the daily rewards that were missed
    void CheckDayRewardReissue() {}
    // PENDING(offers): activate the card whose store entry was taken
    void BuyFinished(IapGiftType /*giftType*/) {}
    // PENDING(offers): whether the card is running
    bool IsInForce(IapGiftType /*giftType*/) const { return false; }
};
