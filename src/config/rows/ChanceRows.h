#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "config/rows/Prizes.h"
#include "enums/BattleType.h"
#include "enums/MyItemType.h"
#include "enums/WishingRewardType.h"
#include "platform/core/Fields.h"

// The columns of an activity's help pages.
struct HelpPageColumns {
    std::string FIELD(tipsBoxImage);    // what the pictures' names start with
    std::string FIELD(tipsBoxDesList);  // "key,key"

    std::vector<std::string> GetTipsDesList() const;
};

// The columns that the periods of bingo, the lottery and the exchange share.
struct TokenPeriodColumns : HelpPageColumns {
    int FIELD(peridsId);
    std::string FIELD(activityName);
    std::string FIELD(OpenTime);
    MyItemType FIELD(myItemType);  // the token that is spent
    std::string FIELD(activityBgName);
    std::string FIELD(consumeTypeDes);
};

// The reward level that a number of gems spent on bingo reaches.
struct cfg_bingo_level {
    int FIELD(rewardLevel);
    std::string FIELD(consumeDiamondNum);  // "from,to"; -1 for no bound

    // Nothing for a malformed cell.
    std::optional<std::array<int, 2>> GetDiamondConsumeRange() const;
};

struct cfg_bingo_periods : TokenPeriodColumns {
    BattleType FIELD(battleType);
    std::string FIELD(endRewardPool);
    std::string FIELD(consumeTipsImage);

    std::vector<int> GetRewardPools() const;
};

// What a bingo cell of one reward level can hold.
struct cfg_bingo_rewardPoolInfo {
    int FIELD(rewardLevel);
    float FIELD(initialWeight);
    std::string FIELD(dynamicWeight);        // "level,added weight|..."
    std::string FIELD(productLineRange);     // "from|to", as fractions of a line
    std::string FIELD(excludeProductLines);  // items, despite the name
    int FIELD(creatorLineRewardNum);
    std::string FIELD(myItemRewardList);  // "kind,count|..."
    std::string FIELD(rewardList);

    OrderedMap<int, float> GetDynamicWeightInfoDict() const;
    // The products in range on the lines that the board can make, with their counts.
    OrderedMap<int, int> GetRandomProductDict(BattleType battleType) const;
    OrderedMap<MyItemType, int> GetMyItemDict() const;
};

// A period of the lottery or the exchange, with its prizes.
template <class Prize>
struct CollectPeriodColumns : TokenPeriodColumns {
    std::string FIELD(lotteryRewardItemList);
    std::string FIELD(lotteryRewardProductList);

    // Products before items, then by slot. The first keeps its answer.
    const std::vector<Prize>& RewardInfoList() const;
    std::vector<Prize> GetCollectRewardList() const;
    static std::vector<Prize> ParseList(std::string_view sourceStr, bool isMyItem);

private:
    mutable std::optional<std::vector<Prize>> _rewardInfoList;
};

// Prizes are written "id,count".
struct cfg_collect_lottery : CollectPeriodColumns<CollectLotteryInfo> {
    std::string FIELD(limitShowItemList);  // prizes that are won only once
    std::string FIELD(limitShowProductList);
    int FIELD(rewardShowCount);

    std::vector<int> GetLimitMyItemList() const;
    std::vector<int> GetLimitProductList() const;
};

// Prizes are written "slot,id,count,cost".
struct cfg_collect_exchange : CollectPeriodColumns<CollectExchangeInfo> {};

struct cfg_wishingLevel {
    int FIELD(level);
    int FIELD(periods);
    int FIELD(upLevelCount);               // wishes
    std::string FIELD(wishingConsume);     // "coins|coins"; the last repeats
    std::string FIELD(wishingFullConfig);  // "value|value"; the last repeats
    std::string FIELD(fixedRewardList);    // "pool:weight|..."

    std::vector<FixedWishingRewardTypeInfo> GetFixedRewardList() const;
    std::vector<int> GetWishCoinConsumeList() const;
};

struct cfg_wishingPeriods : HelpPageColumns {
    // What each leftover coin or ticket is turned into.
    struct Conversion {
        float ratio = 0;
        MyItemType itemType = MyItemType::INVALID;
    };

    int FIELD(ID);
    std::string FIELD(activityName);
    std::string FIELD(openTime);
    std::string FIELD(gemsExchangeCoin);  // "gems:coins|..."
    int FIELD(dayMaxExchangeNum);
    int FIELD(openLevel);
    std::string FIELD(wishingConsume);
    std::string FIELD(chooseRewardList);
    std::string FIELD(fixedAndChooseWeight);  // "fixed|chosen"
    std::string FIELD(endCoinConversion);     // "ratio|kind"
    std::string FIELD(endTicketConversion);

    std::vector<int> GetChooseRewardIdList() const;
    std::vector<WishExchangeInfo> GetExchangeInfoList() const;
    Conversion GetEndCoinInfo() const;
    Conversion GetEndTicketInfo() const;
};

// A pool of wishing prizes.
struct cfg_wishingReward {
    // A part of a merge line.
    struct Range {
        float startValue = 0;
        float endValue = 1;
    };

    int FIELD(ID);
    WishingRewardType FIELD(rewardType);
    std::string FIELD(rewardList);  // "id:count:weight|..."; for decorations, a board
    std::string FIELD(paramRange);  // "from|to"
    int FIELD(rewardGroup);
    std::string FIELD(rewardGroupName);
    int FIELD(rewardTabType);
    std::string FIELD(rewardTabName);
    int FIELD(chooseUnlockLevel);

    const std::vector<WishingRewardInfo>& GetWishingRewardInfoList() const;
    Range GetRangeParamList() const;

private:
    mutable std::optional<std::vector<WishingRewardInfo>> prizes;
};

// The gems that a spin costs after `id` bought ones.
struct cf_slotBuyPrice {
    int FIELD(id);
    int FIELD(price);
};

// The scripted result of one of the first spins.
struct cf_slotSortResults {
    int FIELD(id);
    std::string FIELD(resultIndexs);
};

struct cf_slotProbability {
    int FIELD(id);
    std::string FIELD(resultIndexs);  // "symbol|..."; 99: any, 100: three of a kind
    int FIELD(weight);
    std::string FIELD(weightAdd);  // "n" or "least|most", gained whenever it is not drawn
};

// The chance of one symbol when three of a kind come up.
struct cf_slotProbabilityThree {
    int FIELD(id);
    int FIELD(index);
    int FIELD(weight);
    std::string FIELD(weightAdd);
};

struct cf_slotReward {
    int FIELD(id);
    std::string FIELD(rewardIndexs);  // "symbol|..."; 99: any
    int FIELD(rewardId);
};
