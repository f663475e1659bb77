#pragma once

#include <optional>
#include <string>
#include <vector>

#include "enums/BattleType.h"
#include "enums/GiftGearType.h"
#include "enums/IapGiftType.h"
#include "enums/MyItemType.h"
#include "platform/core/Fields.h"

// A gift pack.
struct cf_gift {
    int FIELD(id);
    int FIELD(storeId);
    std::string FIELD(storeIdMore);
    GiftGearType FIELD(giftGearType);
    std::string FIELD(resBtnicon);
    std::string FIELD(resPopIcon);
    std::string FIELD(resPrefab);        // the template of its dialog
    std::string FIELD(unlockCondition);  // "kind,value|...", with kinds of its own
    std::string FIELD(openTime);
    bool FIELD(isOnceBuy);
    bool FIELD(autoShowShop);
    int FIELD(autoTime);  // how long an automatic offer lasts
    int FIELD(autoPopDayCount);
    int FIELD(vipReferValue);
};

// A task of the branch gift.
struct cf_giftBranchReward {
    int FIELD(storeId);
    int FIELD(taskIndex);
    BattleType FIELD(battleType);
    std::string FIELD(condition);  // "order kind,count"
    int FIELD(rewardId);
    std::string FIELD(Icon);
    std::string FIELD(describe);
};

// A link in the chain of generator gifts.
struct cf_creatorGift {
    int FIELD(id);
    std::string FIELD(_name);
    std::string FIELD(name);
    std::string FIELD(desc);
    int FIELD(line);
    int FIELD(unlockMinProductLevel);
    int FIELD(productLineCreateCount);
    int FIELD(isRelatedShow);
    int FIELD(nextId);
    int FIELD(showHour);
    int FIELD(storeId);
    int FIELD(rewardId);
};

struct cfg_weeklyCard {
    IapGiftType FIELD(cardGiftType);
    int FIELD(openLevel);
    MyItemType FIELD(itemType);
    std::string FIELD(dayRewardList);  // "reward|reward:reward|reward": days within periods
    int FIELD(durationDay);
    int FIELD(rewardId);
    std::string FIELD(extraDesList);
    std::string FIELD(weeklyCardIcon);

    // The days' rewards of each period.
    const std::vector<std::vector<int>>& InitWeeklyCardDayRewardDict() const;
    // The number of periods.
    int GetMaxPeriodNum() const;
    // Both count from 0, and stop at the last.
    int GetDayRewardID(int day, int currentPeriod) const;
    std::vector<std::string> GetWeeklyExtraDesList() const;

private:
    mutable std::optional<std::vector<std::vector<int>>> weeklyDayRewardDict;
};
