#pragma once

#include <string>
#include <vector>

#include "config/rows/IConfigbattle.h"
#include "enums/IapGiftType.h"
#include "platform/core/Fields.h"

// An entry of the store.
struct cfbt_stores {
    int FIELD(id);
    std::string FIELD(_name);
    std::string FIELD(productId_Android);
    std::string FIELD(productId_Ios);
    int FIELD(dayBuyLimit);  // -1: no limit
    int FIELD(productType);
    IapGiftType FIELD(giftType);
    int FIELD(sortId);
    int FIELD(showType);  // 1: listed
    std::string FIELD(gearRange);
    std::string FIELD(name);
    std::string FIELD(icon);
    std::string FIELD(bg);
    std::string FIELD(effectHexColor);
    int FIELD(discount);          // percent
    mutable int FIELD(rewardId);  // the generator gift sets its row's while the game runs
    std::string FIELD(price);     // as shown
    float FIELD(usd);
};

// An entry of the energy store.
struct cfbt_storesEnergy : IConfigbattle {
    std::string FIELD(name);
    int FIELD(rewardId);
    std::string FIELD(buyPrice);  // "price|price" through the day; the last repeats
    int FIELD(buyType);
    int FIELD(dayBuyLimit);      // -1: no limit
    int FIELD(buyIntervalTime);  // seconds
    int FIELD(storeEnergyFlag);  // 1: has the first-purchase price, and is what the energy dialog sells
    int FIELD(isShowStore);

    std::vector<int> GetPriceList() const;
};

// A spending tier. The "down" columns apply once the player has not paid for a while.
struct cfg_vipLevel {
    int FIELD(level);
    int FIELD(minPoint);
    int FIELD(pointDailyReduce);
    int FIELD(downGradeDayCount);
    std::vector<int> FIELD(lowPackPrice);
    std::vector<int> FIELD(highPackPrice);
    int FIELD(dayShowCount);
    std::vector<int> FIELD(downLowPackPrice);
    std::vector<int> FIELD(downHighPackPrice);
    int FIELD(totalAdCount);
    int FIELD(adDownGradeDayCount);
    int FIELD(interstitialAdCD);       // seconds; -1: none play
    std::string FIELD(rewardAdCount);  // "placement:count|..."
    std::string FIELD(downRewardAdCount);
    int FIELD(downTotalAdCount);

    // Rewarded ads a day, by placement.
    OrderedMap<int, int> GetRewardAdDict() const;
    OrderedMap<int, int> GetDownRewardAdDict() const;
};
