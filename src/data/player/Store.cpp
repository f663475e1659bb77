/*
 * Counts each store entry's energy purchases against its daily limit, and holds an entry's fixed
 * rewards from the choice until they are cleared. Stored values are changed on a copy and written
 * back with `Set`, or edited in place and then saved. Loading drops gift counts whose keys have an
 * outdated form.
 */
#include "data/player/Store.h"

#include "config/rows/RewardRows.h"
#include "config/rows/StoreRows.h"
#include "framework/time/GTimeServer.h"

namespace DataCenter {

void Store::AddStoreEnergyBuyCount(const cfbt_storesEnergy& config) {
    StoreEnergyBuyInfo info = StoreEnergyBuyInfoDict.valueOr(formatKey(config.id));
    ++info.ToDayBuyCount;
    // Without an interval the time is 0; otherwise it is counted from the moment of this purchase,
    // not from the previous `NextBuyTime`.
    info.NextBuyTime = config.buyIntervalTime > 0 ? GTimeServer::GetLocalTimeStamp() + config.buyIntervalTime : 0;
    StoreEnergyBuyInfoDict.Set(formatKey(config.id), info);
}

bool Store::IsToDayCanBuy(const cfbt_storesEnergy& config) const {
    constexpr int noLimit = -1;
    // With a limit of 3, counts of 0 to 2 pass and 3 does not.
    return config.dayBuyLimit == noLimit ||
           StoreEnergyBuyInfoDict.valueOr(formatKey(config.id)).ToDayBuyCount < config.dayBuyLimit;
}

std::optional<std::vector<RewardData>> Store::GetRewardData(int storeId) const {
    const auto* rewards = StoreId2RewardDatas.find(formatKey(storeId));
    if (!rewards || rewards->empty()) return std::nullopt;
    return *rewards;
}

std::vector<RewardData> Store::SetRewardData(int storeId, const cfbt_reward& rewardCfg,
                                             const OrderedMap<int, int>& productIds) {
    std::vector<RewardData> chosen;
    for (const auto& [productId, count] : productIds) chosen.emplace_back().setProduct(productId, count);
    std::vector<RewardData> rewards = rewardCfg.getRewardDatas(true, true, false);
    // The chosen products are merged into the row's list, so the caller receives the same list
    // that `GetRewardData` finds later.
    cfbt_reward::MergeRewardsData(rewards, std::move(chosen));
    StoreId2RewardDatas.Set(formatKey(storeId), rewards);
    return rewards;
}

void Store::ClearRewardData(int storeId) {
    // Nothing is written when the entry had no rewards.
    if (StoreId2RewardDatas.Edit().erase(formatKey(storeId))) StoreId2RewardDatas.Save();
}

void Store::ReadLocalData() {
    // Older versions wrote keys with a point, which the server would take for a path.
    const auto isDotted = [](const auto& entry) { return strings::contains(entry.first, "."); };
    // One dotted key is enough to reset the counts of all entries.
    if (std::ranges::any_of(GiftChooseDayBuyCount, isDotted)) GiftChooseDayBuyCount.reset();
}

}  // namespace DataCenter
