#pragma once

#include <string>
#include <vector>

#include "config/rows/IConfigbattle.h"
#include "enums/BattleType.h"
#include "enums/OrderEventType.h"
#include "platform/core/Fields.h"

// A scripted order.
struct cfbt_order : IConfigbattle {
    int FIELD(day);
    int FIELD(type);  // 1: part of the fixed day plan
    int FIELD(roleId);
    int FIELD(quality);
    std::string FIELD(products);    // "item|item"
    std::string FIELD(rewardItem);  // "kind|count"
};

// How many orders come on the day `id`.
struct cfbt_orderDays : IConfigbattle {
    int FIELD(roleCount);
};

// Which items orders of one quality may ask for, up to a level of the generator's line.
struct cfbt_orderQualityCreator : IConfigbattle {
    int FIELD(quality);
    int FIELD(levelLimit);         // an upper bound
    std::string FIELD(lineLimit);  // "line,lowest,highest|..."
    std::string FIELD(lineLimitSpecial);
};

// What orders of one quality ask for and pay, up to a player level.
struct cfbt_orderQuality : IConfigbattle {
    int FIELD(quality);
    int FIELD(levelLimit);  // an upper bound
    int FIELD(goldAdd);
    int FIELD(specailGoldAdd);
    float FIELD(goldRate);
    float FIELD(specailGoldRate);
    std::string FIELD(lineLimit);  // "line,lowest,highest|..."
    std::string FIELD(lineLimitSpecial);
};

// What follows an order of the quality `id`.
struct cfbt_orderQualityChange {
    int FIELD(id);
    int FIELD(defaultCount);
    std::vector<int> FIELD(changeProbability);  // the weights of qualities 1, 2, ...
};

// A customer's taste. One customer may have a row for each band of levels; rows of `anyBattle` serve event days.
struct cfbt_orderRolesProducts : IConfigbattle {
    int FIELD(onlySpecial);
    int FIELD(eventId);
    int FIELD(levelLimit);             // an upper bound
    std::string FIELD(eventProducts);  // "item,item|...", one order to an entry
    std::string FIELD(eventRewardId);  // "reward|...", paired with those orders
    std::string FIELD(lines);          // "line,weight|..."
    std::string FIELD(productFilter);  // items never asked for
};

// A customer whose mood runs down.
struct cfbt_orderSpecial : IConfigbattle {
    int FIELD(eventId);
    int FIELD(isThief);
    int FIELD(tipGold);
    int FIELD(timeMin);            // minutes
    std::string FIELD(stateTime);  // "minutes|minutes|minutes"
    std::string FIELD(passStateTime);
    std::string FIELD(gearRewardId1);  // for each mood: "reward,weight|..."
    std::string FIELD(gearRewardId2);
    std::string FIELD(gearRewardId3);
};

// An order day that is rated with stars.
struct cfbt_orderEvent {
    int FIELD(id);
    std::string FIELD(name);
    std::string FIELD(desc);
    int FIELD(preProductProbability);  // percent
    int FIELD(showWeight);
    std::string FIELD(starAddWeight);  // one weight for each star count
    std::string FIELD(starRewards);    // one reward for each star count
    std::string FIELD(scores);         // the first is an order's full score
    OrderEventType FIELD(type);
    int FIELD(sortDay);
    int FIELD(isSpecialOrder);
    int FIELD(orderCount);
};

// The offer to buy what an order lacks.
struct cfbt_orderDirectBuy {
    int FIELD(id);
    int FIELD(unlockLevel);
    float FIELD(showRate);
    int FIELD(durationTime);         // seconds
    std::string FIELD(productRate);  // "from|to", as fractions of a line
    std::string FIELD(ignoreProductLine);
    BattleType FIELD(showBattleType);

    std::vector<float> GetProductLineRate() const;
    std::vector<int> GetIgnoreProductLineList() const;
};
