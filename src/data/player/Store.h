#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/RewardData.h"
#include "data/records/OwedReward.h"
#include "data/records/StoreEnergyBuyInfo.h"
#include "data/store/Saved.h"

struct cfbt_reward;
struct cfbt_storesEnergy;

namespace DataCenter {

// Every key is `formatKey` of a store entry's id.
class IStore : public AbsDataModel {
public:
    SavedMap<std::string, int> GiftChooseDayBuyCount{this, "giftChooseDayBuyCount", Save, Remote};
    SavedMap<std::string, StoreEnergyBuyInfo> StoreEnergyBuyInfoDict{this, "storeEnergyBuyInfoDict", Save, Remote};
    SavedMap<std::string, std::vector<RewardData>> StoreId2RewardDatas{this, "storeId2RewardDatas", Permanent, Local};
    DBList<OwedReward> OwedRewards{this, "owedRewards", Save, Local};
};

// What has been bought in the store today, and what the player chose before paying.
class Store final : public IStore {
public:
    int getBuyCount(int id) const { return GiftChooseDayBuyCount.valueOr(formatKey(id)); }
    void addBuyCount(int id) { GiftChooseDayBuyCount.Increase(formatKey(id), 1); }
    void resetBuyCount(int id) { GiftChooseDayBuyCount.Set(formatKey(id), 0); }

    void AddStoreEnergyBuyCount(const cfbt_storesEnergy& config);
    bool IsToDayCanBuy(const cfbt_storesEnergy& config) const;

    // The rewards fixed for an entry. An empty list counts as none.
    std::optional<std::vector<RewardData>> GetRewardData(int storeId) const;
    // Fixes an entry's rewards as those of the row plus the chosen products, given as counts by id.
    std::vector<RewardData> SetRewardData(int storeId, const cfbt_reward& rewardCfg,
                                          const OrderedMap<int, int>& productIds);
    void ClearRewardData(int storeId);

    void ReadLocalData() override;
};

}  // namespace DataCenter
