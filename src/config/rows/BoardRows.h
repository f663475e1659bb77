#pragma once

#include <optional>
#include <string>

#include "config/rows/ICommonUnlockConfig.h"
#include "enums/BattlePropertyType.h"
#include "enums/BattleType.h"
#include "enums/MyItemType.h"
#include "platform/core/Fields.h"

// One row of a board's starting map. A cell is empty or "item,state[,unlockLv[,box2state]]".
struct cfbt_map {
    int FIELD(id);
    BattleType FIELD(map);
    int FIELD(row);
    std::string FIELD(col0);
    std::string FIELD(col1);
    std::string FIELD(col2);
    std::string FIELD(col3);
    std::string FIELD(col4);
    std::string FIELD(col5);
    std::string FIELD(col6);

    // Empty beyond the last column.
    std::string_view cell(int column) const;
};

// How a board grows by itself.
struct cfbt_mapCreate {
    int FIELD(id);
    std::string FIELD(createProducts);  // "item,state,percent|..."
    int FIELD(onceCreateCount);         // items per successful roll
    int FIELD(onceCreateMaxCount);      // successful rolls per step
    int FIELD(dayMaxExtendTileCount);
    int FIELD(refreshSecond);
};

// The gems that the bag's cell number `id` costs.
struct cfbt_bagSlotPrice {
    int FIELD(id);
    int FIELD(price);
};

struct cfbt_bagCreatorSlotPrice : cfbt_bagSlotPrice {};

// A board and its schedule.
struct cfbt_battleArea : ICommonUnlockConfig {
    int FIELD(id);
    BattleType FIELD(battleType);
    std::string FIELD(name);
    std::string FIELD(_name);
    std::string FIELD(desc);
    BattlePropertyType FIELD(battlePropertyType);
    int FIELD(timeReopenUnlockId);  // a time board's place in the rotation
    int FIELD(timeReopenDay);
    int FIELD(useMainEnergy);  // 1: `Energy`, else `EnergyExtra`
    int FIELD_AS(useMainGold, "__useMainGold");
    int FIELD(collectActivityId);
    std::string FIELD(openTime);
    std::string FIELD(openWeekTime);
    int FIELD(isForever);
    std::string FIELD(resLines);  // this and the next three: "id|id" to load ahead
    std::string FIELD(resGoldBlackLines);
    std::string FIELD(resRoles);
    std::string FIELD(resRolesAnim);

    std::optional<std::string> getOpenTime() const override { return openTime; }
    std::string getOpenWeekTime() const override { return openWeekTime; }
};

// The further rules of a gold-black board.
struct cfbt_battleAreaGoldBlack {
    int FIELD(id);
    std::string FIELD(creatorIds);         // "item|item"
    std::string FIELD(creatorCountRange);  // "least|most"
    int FIELD(gold2GoldBlack);             // gold per coin
    int FIELD(cardByTapProbability);       // percent
    int FIELD(cardByMergeProbability);     // percent
    std::string FIELD(cardQualityWeight);  // this and the next two: "quality,weight|..."
    std::string FIELD(cardMergeWeightBase);
    std::string FIELD(cardMergeWeightAdd);
};

// An offer of the gold-black shop.
struct cfg_goldblack_exchange {
    int FIELD(id);
    MyItemType FIELD(itemType);  // what is paid
    int FIELD(price);
    int FIELD(exchangCountLimit);
    int FIELD(isProduct);  // 1: `exchangeId` is a product, else an item kind
    int FIELD(exchangeId);
    int FIELD(exchangeOnceNum);
};
