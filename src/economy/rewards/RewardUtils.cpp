/*
 * Turns the tables' texts and rows into lists of RewardData, and counts into the short texts shown
 * beside icons. A text is split at '|' into entries and each entry at ',' into numbers; an entry
 * that cannot be used is left out and the rest are still read. The two Dic methods run the list
 * readers and key their results, so the same filters hold for both. The answers depend on the
 * active board and on the rooms that the player has at the time of the call.
 */
#include "economy/rewards/RewardUtils.h"

#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/player/Ancient.h"
#include "framework/time/GTimeUtils.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Log.h"

namespace {

bool suitsEnergyOfActiveBoard(MyItemType kind) {
    const Ref<GBattle> board = GBattle::ActiveBattle();
    // Without an active board, plain Energy counts as the one in use.
    const MyItemType used = board ? board->useEnergyType() : MyItemType::Energy;
    switch (kind) {
        case MyItemType::Energy:
        case MyItemType::EnergyInfinite: return used == MyItemType::Energy;
        case MyItemType::EnergyExtra:
        case MyItemType::EnergyExtraInfinite: return used == MyItemType::EnergyExtra;
        default: return true;
    }
}

}  // namespace

std::vector<RewardData> RewardUtils::getRewardItemsByStr(std::string_view text, bool OnlyFitEnergy) {
    std::vector<RewardData> rewards;
    for (const std::string& entry : GUtils::SplitStringToStringList(text, '|')) {
        const std::vector<int> numbers = GUtils::strSplit2Int(entry, ',');
        if (numbers.size() < 2) {
            Log::error("error strItems:{}", text);
            continue;
        }
        const auto kind = static_cast<MyItemType>(numbers[0]);
        const int count = numbers[1];
        if (OnlyFitEnergy && !suitsEnergyOfActiveBoard(kind)) continue;
        // For a Room the second number is the room's id, not an amount.
        if (kind == MyItemType::Room && DB::Ancient().RewardRooms.Contains(count)) continue;
        rewards.push_back(RewardData().setMyItem(kind, count));
    }
    return rewards;
}

std::vector<RewardData> RewardUtils::getRewardProductsByStr(std::string_view text, bool onlyFitBattleProduct) {
    std::vector<RewardData> rewards;
    for (const std::string& entry : GUtils::SplitStringToStringList(text, '|')) {
        const std::vector<int> numbers = GUtils::SplitStringToIntList(entry, ',');
        const cfbt_product* cfg = numbers.empty() ? nullptr : DataCfg::GetProduct(numbers[0]);
        // `cfg` is tested first, as both checks after it are made on the row.
        if (!cfg || (onlyFitBattleProduct && !cfg->isBelongActiveBattle()) || !cfg->notMainBattleRewardJudge())
            continue;

        // A missing count or one below 1 becomes 1: "7" and "7,0" both give one unit, "7,3" gives
        // three.
        const int count = numbers.size() > 1 ? std::max(numbers[1], 1) : 1;
        cfbt_reward::MergeRewardsData(rewards, {RewardData().setProduct(numbers[0], count)});
    }
    return rewards;
}

OrderedMap<MyItemType, int> RewardUtils::getRewardItemsDicByStr(std::string_view text, bool OnlyFitEnergy) {
    OrderedMap<MyItemType, int> counts;
    // A repeated kind is overwritten, not added up: "3,5|3,7" leaves 7, not 12.
    for (const RewardData& reward : getRewardItemsByStr(text, OnlyFitEnergy)) counts.set(reward.itemType, reward.count);
    return counts;
}

OrderedMap<int, int> RewardUtils::getRewardProductsDicByStr(std::string_view text, bool onlyFitBattleProduct) {
    OrderedMap<int, int> counts;
    for (const RewardData& reward : getRewardProductsByStr(text, onlyFitBattleProduct)) {
        counts.set(reward.id, reward.count);
    }
    return counts;
}

std::vector<RewardData> RewardUtils::GetRewardsByRewardID(int rewardId, bool OnlyFitEnergy, bool onlyFitBattleProduct) {
    const cfbt_reward* row = DataCfg::cfbt_rewards().find(rewardId);
    return row ? row->getRewardDatas(OnlyFitEnergy, onlyFitBattleProduct, true) : std::vector<RewardData>();
}

// The special kinds are tested before the plain amount, as their value is minutes, an id or a
// percentage. The two buff markers are themselves outside the percent range. For an ordinary kind
// 25 gives "x25", while 0 gives an empty text, which callers use to show no number.
std::string RewardUtils::getFormatCount(MyItemType itemType, int value) {
    using enum MyItemType;
    if (itemType == EnergyInfinite || itemType == EnergyExtraInfinite) return GTimeUtils::getFormatMinutes(value);
    if (countIsId(itemType)) return "x1";
    if (itemType > _BuffStart && itemType < _BuffEnd) return fmt::format("{}%", value);
    return value < 1 ? "" : "x" + GUtils::SetNumberValueUnit(value);
}
