#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/RewardData.h"
#include "enums/EmailRewardActivityType.h"
#include "platform/core/Fields.h"

class Image;
class Text;

// A bundle of rewards. Other tables name these by id.
struct cfbt_reward {
    int FIELD(id);
    int FIELD(color);
    std::string FIELD(desc);
    std::string FIELD(items);  // "kind,count|..."
    std::string FIELD(items_Ios);
    std::string FIELD(products);  // "item[,count]|..."
    std::string FIELD(products_Ios);
    int FIELD(chooseId);  // the self-choose pack, if any
    int FIELD(chooseCount);

    // Products added while the game runs, by merge key. They are granted with the row until they are cleared.
    mutable OrderedMap<std::string, RewardData> rewardDataEx;

    // The flags leave out the energy and the products that do not suit the active board, and take in the extras.
    std::vector<RewardData> getRewardDatas(bool onlyFitBattleEnergy, bool onlyFitBattleProduct, bool checkAdd) const;
    std::vector<RewardData> getRewardDatasOfShop() const { return getRewardDatas(true, true, true); }
    void setProductEx(int productId, int count) const;
    void clearProductEx() const { rewardDataEx.clear(); }

    // Show the first reward. False when there is none. Like the screen operations of RewardData, these are
    // defined beside the reward cells, in economy/rewards/screens/RewardCells.cpp.
    bool setIcon(const Ref<Image>& icon, bool onlyFitBattleEnergy, bool onlyFitBattleProduct) const;
    bool setIconAndNum(const Ref<Image>& icon, const Ref<Text>& num, bool onlyFitBattleEnergy,
                       bool onlyFitBattleProduct) const;

    // Add to the first list: equal rewards add up, and a room or a decoration is listed once.
    static void MergeRewardsData(std::vector<RewardData>& srcDatas, std::vector<RewardData> addDatas);
    static void MergeRewardsData(std::vector<RewardData>& rewards, int rewardId);
    static void MergeRewardsDataByRewardIdList(std::vector<RewardData>& srcDatas,
                                               const std::optional<std::vector<int>>& rewards);
};

// What a self-choose pack offers.
struct cfbt_rewardChoose {
    int FIELD(id);
    std::string FIELD(products);      // "item,count|item,count"
    std::string FIELD(percentRange);  // "from|to": that part of the board's lines is offered too
    int FIELD(count);
};

// The name and description of an item kind.
struct cf_myItems {
    int FIELD(id);
    std::string FIELD(_tip);
    std::string FIELD(name);
    std::string FIELD(desc);
    std::string FIELD(changeType);  // "fromClient": the device applies what the server grants
};

// A player level.
struct cfbt_levelExp {
    int FIELD(id);
    int FIELD(level);
    int FIELD(exp);       // stars needed to leave it
    int FIELD(rewardID);  // paid on leaving it
    int FIELD(cantReissue);
    std::string FIELD_AS(items, "_items");  // what a player above this level must have met
};

// The texts of a local reward mail.
struct cfg_emailActivityRewardLangConfig {
    EmailRewardActivityType FIELD(activityId);
    std::string FIELD(emailTitle);
    std::string FIELD(emailContent);
};
