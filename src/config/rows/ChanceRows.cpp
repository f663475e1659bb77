/*
 * Turns the text cells of the bingo, collecting and wishing tables into lists, maps and small
 * structs. Cells are mostly split at '|' into entries and at ',' into numbers. Where the count of
 * numbers is checked, a mismatch is logged and answered with an empty, default or shortened
 * result. Two getters keep their parsed prizes in the row and return references to them; the
 * others parse on each call.
 */
#include "config/rows/ChanceRows.h"

#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RowHooks.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Lists.h"
#include "platform/core/Log.h"

using GUtils::SplitStringToFloatList;
using GUtils::SplitStringToIntList;
using GUtils::SplitStringToStringList;

namespace {

// `Entry` needs a constructor that takes the text of one entry; checking that text is left to it.
template <class Entry>
std::vector<Entry> readEntries(std::string_view cell) {
    std::vector<Entry> entries;
    for (const std::string& entry : SplitStringToStringList(cell, '|')) entries.emplace_back(entry);
    return entries;
}

// The items of a line that bingo may give. Lines of generators, pick-ups and props have none.
std::vector<int> prizeItemsOfLine(int lineId) {
    const cfbt_productLine* line = DataCfg::cfbt_productLines().find(lineId);
    const std::vector<int> items = line ? SplitStringToIntList(line->products, '|') : std::vector<int>{};
    // The first item stands for the whole line; the others are not examined.
    const cfbt_product* first = items.empty() ? nullptr : DataCfg::GetProduct(items.front());
    const bool isPlain = first && first->willCreatorIDs.empty() && first->creatorIDs.empty() &&
                         first->itemReward.empty() && first->propId <= 0;
    return isPlain ? items : std::vector<int>{};
}

cfg_wishingPeriods::Conversion readConversion(std::string_view cell, std::string_view complaint) {
    const std::vector<float> numbers = SplitStringToFloatList(cell, '|');
    if (numbers.size() != 2) {
        Log::error(complaint);
        return {};
    }
    // Both numbers are read as floats, so the item kind is rounded to the nearest integer before
    // the cast. "0.5|3" gives 0.5 and kind 3.
    return {numbers[0], static_cast<MyItemType>(std::lrint(numbers[1]))};
}

}  // namespace

std::vector<std::string> HelpPageColumns::GetTipsDesList() const {
    return SplitStringToStringList(tipsBoxDesList, ',');
}

// Requires exactly two numbers and returns them as written, without putting them in order.
std::optional<std::array<int, 2>> cfg_bingo_level::GetDiamondConsumeRange() const {
    const std::vector<int> numbers = SplitStringToIntList(consumeDiamondNum, ',');
    if (numbers.size() == 2) return std::array{numbers[0], numbers[1]};
    Log::error("消耗钻石数配置错误 源数据： {}", consumeDiamondNum);
    return std::nullopt;
}

std::vector<int> cfg_bingo_periods::GetRewardPools() const {
    return SplitStringToIntList(endRewardPool, '|');
}

OrderedMap<int, float> cfg_bingo_rewardPoolInfo::GetDynamicWeightInfoDict() const {
    OrderedMap<int, float> weights;
    for (const std::string& entry : SplitStringToStringList(dynamicWeight, '|')) {
        const std::vector<int> numbers = SplitStringToIntList(entry, ',');
        if (numbers.size() != 2) {
            Log::error("cfg_bingo_rewardPoolInfo 动态权重变化配置错误 ： {}", entry);
            // Stops at the first malformed entry but keeps those before it: "1,10|2|3,30" gives
            // only 1 with weight 10. A repeated key is logged below without ending the loop.
            break;
        }
        if (!weights.tryAdd(numbers[0], static_cast<float>(numbers[1]))) {
            Log::error("cfg_bingo_rewardPoolInfo 动态权重key 重复");
        }
    }
    return weights;
}

// Collects the items of the board's open lines whose relative place in the line lies within
// `productLineRange`. The open lines come from `RowHooks`, not from the tables, so the hooks must
// be in place before this is called.
OrderedMap<int, int> cfg_bingo_rewardPoolInfo::GetRandomProductDict(BattleType battleType) const {
    const std::vector<float> range = SplitStringToFloatList(productLineRange, '|');
    if (range.size() != 2) {
        Log::error("cfg_bingo_rewardPoolInfo ： productLineRange 配置错误 ： {}", range.size());
        return {};
    }
    // The bounds may be written in either order. `minmax` returns references, here into `range`,
    // so `range` must outlive `from` and `to`; passing temporaries would leave them dangling.
    const auto [from, to] = std::minmax(range[0], range[1]);
    const std::vector<int> excluded = SplitStringToIntList(excludeProductLines, '|');
    const std::vector<int> lines = RowHooks::installed().openLines(battleType);
    Log::debug("bingo BattleType : {}  已经解锁的生产线数量 ： {}", battleType, lines.size());

    OrderedMap<int, int> prizes;
    for (const int lineId : lines) {
        const std::vector<int> items = prizeItemsOfLine(lineId);
        for (size_t i = 0; i < items.size(); ++i) {
            // Places count from 1, so the last item is at 1. With four items and "0.5|0.75" the
            // second and third qualify, as both bounds are included.
            const float position = static_cast<float>(i + 1) / static_cast<float>(items.size());
            if (position < from || position > to || lists::contains(excluded, items[i])) continue;
            // Every prize gets the same amount, and an item found on two lines is entered once.
            prizes.tryAdd(items[i], creatorLineRewardNum);
        }
    }
    return prizes;
}

OrderedMap<MyItemType, int> cfg_bingo_rewardPoolInfo::GetMyItemDict() const {
    OrderedMap<MyItemType, int> prizes;
    for (const std::string& entry : SplitStringToStringList(myItemRewardList, '|')) {
        const std::vector<int> numbers = SplitStringToIntList(entry, ',');
        if (numbers.size() != 2) {
            Log::error("cfg_bingo_rewardPoolInfo myItemType 配置错误");
            break;
        }
        // A repeated kind takes its last amount. As with the dynamic weights, a malformed entry
        // ends the reading and keeps what came before.
        prizes.set(static_cast<MyItemType>(numbers[0]), numbers[1]);
    }
    return prizes;
}

// Parses on first use and then returns the stored list, so a later change to the columns is not
// seen. The reference is valid only while the row exists.
template <class Prize>
const std::vector<Prize>& CollectPeriodColumns<Prize>::RewardInfoList() const {
    if (!_rewardInfoList) _rewardInfoList = GetCollectRewardList();
    return *_rewardInfoList;
}

template <class Prize>
std::vector<Prize> CollectPeriodColumns<Prize>::GetCollectRewardList() const {
    // Products are put before items, and the stable sort keeps them so where `Index` is equal.
    std::vector<Prize> prizes = ParseList(lotteryRewardProductList, false);
    std::ranges::copy(ParseList(lotteryRewardItemList, true), std::back_inserter(prizes));
    std::ranges::stable_sort(prizes, {}, &Prize::Index);
    return prizes;
}

// Passes the numbers of each entry on without checking how many there are, so `Prize` must cope
// with short lists. `isMyItem` tells it which of the two columns the entry came from.
template <class Prize>
std::vector<Prize> CollectPeriodColumns<Prize>::ParseList(std::string_view sourceStr, bool isMyItem) {
    std::vector<Prize> prizes;
    for (const std::string& entry : SplitStringToStringList(sourceStr, '|')) {
        prizes.emplace_back(SplitStringToIntList(entry, ','), isMyItem);
    }
    return prizes;
}

// The member templates are defined in this source file, so other files can link only against the
// prize types instantiated here. A new prize type needs its own line.
template struct CollectPeriodColumns<CollectLotteryInfo>;
template struct CollectPeriodColumns<CollectExchangeInfo>;

std::vector<int> cfg_collect_lottery::GetLimitMyItemList() const {
    return SplitStringToIntList(limitShowItemList, '|');
}

std::vector<int> cfg_collect_lottery::GetLimitProductList() const {
    return SplitStringToIntList(limitShowProductList, '|');
}

std::vector<FixedWishingRewardTypeInfo> cfg_wishingLevel::GetFixedRewardList() const {
    return readEntries<FixedWishingRewardTypeInfo>(fixedRewardList);
}

std::vector<int> cfg_wishingLevel::GetWishCoinConsumeList() const {
    return SplitStringToIntList(wishingConsume, '|');
}

std::vector<int> cfg_wishingPeriods::GetChooseRewardIdList() const {
    return SplitStringToIntList(chooseRewardList, '|');
}

std::vector<WishExchangeInfo> cfg_wishingPeriods::GetExchangeInfoList() const {
    return readEntries<WishExchangeInfo>(gemsExchangeCoin);
}

cfg_wishingPeriods::Conversion cfg_wishingPeriods::GetEndCoinInfo() const {
    return readConversion(endCoinConversion, "EndCoinConversion 配置错误");
}

cfg_wishingPeriods::Conversion cfg_wishingPeriods::GetEndTicketInfo() const {
    return readConversion(endTicketConversion, "EndTicketConversion 配置错误");
}

// Stored on first use like `RewardInfoList`, with the same limit on how long the reference is
// valid.
const std::vector<WishingRewardInfo>& cfg_wishingReward::GetWishingRewardInfoList() const {
    if (!prizes) prizes = readEntries<WishingRewardInfo>(rewardList);
    return *prizes;
}

// Unlike the bingo range, the two numbers are returned in the order written, so a reversed pair
// stays reversed.
cfg_wishingReward::Range cfg_wishingReward::GetRangeParamList() const {
    const std::vector<float> numbers = SplitStringToFloatList(paramRange, '|');
    if (numbers.size() == 2) return {numbers[0], numbers[1]};
    Log::error("许愿池 paramRange 格式配置错误");
    return {};
}
