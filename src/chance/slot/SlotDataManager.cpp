/*
 * Draws slot results, finds the reward they win and books it before the reels are seen to stop. A
 * spin goes through getOneResults, which leaves its symbols in the shared `results`, and then
 * rewardGet, which reads them, so the two must run in that order. The script position, both weight
 * lists and the count of bought spins are saved between runs. The ticket in a SlotSpin is what
 * payWin or payUnseen later turns into the payment, once.
 */
#include "chance/slot/SlotDataManager.h"

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/ChanceRows.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/chance/Slot.h"
#include "data/player/User.h"
#include "economy/rewards/OwedRewards.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/analytics/LogEvent.h"

using GUtils::SplitStringToIntList;

namespace {

constexpr const char* slotTag = "Slot";

bool isCurrency(const RewardData& reward) {
    return reward.type == RewardType::MyItem &&
           (reward.itemType == MyItemType::Gold || reward.itemType == MyItemType::Gems);
}

// Cuts the saved list to the table's length, or fills it up with the weights of the rows it lacks.
template <class Row>
void fitToTable(DataCenter::DBList<int>& saved, const std::vector<Row>& table) {
    const auto rows = static_cast<int>(table.size());
    if (saved.Count() == rows) return;
    std::vector<int> weights = saved.Get();
    // Only cuts, so the weights grown so far survive. A saved list of 3 against a table of 5 keeps
    // its 3 and gets the table's weights for rows 3 and 4.
    weights.resize(std::min(weights.size(), table.size()));
    for (int i = static_cast<int>(weights.size()); i < rows; ++i) weights.push_back(table[i].weight);
    saved.Set(std::move(weights));
}

// The drawn row goes back to its own weight, and every other one grows.
template <class Row>
void moveWeights(DataCenter::DBList<int>& saved, const std::vector<Row>& table, int drawn) {
    // The saved list must be at least as long as the table, which fitWeights sees to before the
    // draw.
    std::vector<int> weights = saved.Get();
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        weights[i] = i == drawn ? table[i].weight : weights[i] + SlotDataManager::getWeightAdd(table[i].weightAdd);
    }
    saved.Set(std::move(weights));
}

}  // namespace

void SlotDataManager::setup() {
    DataCenter::Slot& slot = DB::Slot();
    // Only an empty list is filled, so a returning player's grown weights are kept.
    if (slot.Weights.Count() == 0) {
        for (const cf_slotProbability& row : DataCfg::cf_slotProbabilitys()) slot.Weights.Add(row.weight);
    }
    if (slot.WeightsThree.Count() == 0) {
        for (const cf_slotProbabilityThree& row : DataCfg::cf_slotProbabilityThrees())
            slot.WeightsThree.Add(row.weight);
    }
}

void SlotDataManager::fitWeights() {
    fitToTable(DB::Slot().Weights, DataCfg::cf_slotProbabilitys());
    fitToTable(DB::Slot().WeightsThree, DataCfg::cf_slotProbabilityThrees());
}

std::vector<int> SlotDataManager::getOneResults() {
    DataCenter::Slot& slot = DB::Slot();
    const auto& script = DataCfg::cf_slotSortResultss();
    if (slot.SlotIndex < static_cast<int>(script.size())) {
        // Scripted rows are taken as written and leave the weights alone.
        results = SplitStringToIntList(script[slot.SlotIndex].resultIndexs, '|');
        slot.SlotIndex = slot.SlotIndex + 1;
    } else {
        const auto& table = DataCfg::cf_slotProbabilitys();
        if (table.empty()) {
            Log::error("cf_slotProbability is empty");
            results.assign(ReelCount, 0);
            return results;
        }
        // The drawn index is used on the table as well, so list and table must have the same
        // length first.
        fitWeights();
        const int drawn = GUtils::getWeightRandomIndex(slot.Weights.Get());
        results = SplitStringToIntList(table[drawn].resultIndexs, '|');
        moveWeights(slot.Weights, table, drawn);

        Random& random = Random::shared();
        for (int& symbol : results) {
            if (symbol == AnySymbol) {
                // The upper bound is exclusive: with a slotCellCount of 10 the symbol is 2 to 9.
                symbol = random.range(2, cf_const::values().slotCellCount);
            } else if (symbol == ThreeOfAKind) {
                const auto& three = DataCfg::cf_slotProbabilityThrees();
                if (three.empty()) {
                    Log::error("cf_slotProbabilityThree is empty");
                    std::ranges::replace(results, ThreeOfAKind, 0);
                    break;
                }
                const int kind = GUtils::getWeightRandomIndex(slot.WeightsThree.Get());
                // One symbol fills all the reels, so what the other places of the row held no
                // longer matters and the loop ends.
                std::ranges::fill(results, three[kind].index);
                moveWeights(slot.WeightsThree, three, kind);
                break;
            }
        }
    }
    // A row that is too short would leave a reel without a symbol.
    if (results.size() < ReelCount) {
        Log::error("a slot result holds fewer symbols than there are reels");
        results.resize(ReelCount, 0);
    }
    return results;
}

// The text "2|5" gives 2, 3, 4 or 5, since the 1 added makes the upper end count; "3" gives 3, and
// an empty text 0.
int SlotDataManager::getWeightAdd(std::string_view weightAdd) {
    const std::vector<int> values = SplitStringToIntList(weightAdd, '|');
    if (values.empty()) return 0;
    if (values.size() == 1) return values.front();
    return Random::shared().range(values.front(), values.back() + 1);
}

// Matches the reels with each pattern regardless of order and keeps the match with the lowest sum.
// For reels 5, 5, 3 both "5|5|3" (13) and "5|5|99" (109) match, so the exact pattern beats the one
// with a wildcard. On equal sums the earlier row stays.
const cfbt_reward* SlotDataManager::rewardGet() const {
    Log::debug("rewardGet");
    const cf_slotReward* winner = nullptr;
    int lowest = 0;
    for (const cf_slotReward& row : DataCfg::cf_slotRewards()) {
        // Each matched symbol is struck from this copy, so "5|5|5" does not match reels with only
        // two fives.
        std::vector<int> reels = results;
        int sum = 0;
        bool matches = true;
        for (const int symbol : SplitStringToIntList(row.rewardIndexs, '|')) {
            if (const auto reel = std::ranges::find(reels, symbol); reel != reels.end()) {
                reels.erase(reel);
            } else if (symbol != AnySymbol) {
                matches = false;
                break;
            }
            sum += symbol;
        }
        if (matches && (!winner || sum < lowest)) {
            winner = &row;
            lowest = sum;
        }
    }
    return winner ? DataCfg::cfbt_rewards().find(winner->rewardId) : nullptr;
}

int GUtils::getSlotBuyPrice() {
    const auto& prices = DataCfg::cf_slotBuyPrices();
    if (prices.empty()) {
        Log::error("cf_slotBuyPrice is empty");
        return 0;
    }
    if (const cf_slotBuyPrice* row = prices.find(DB::Slot().BuyCount)) return row->price;
    // Compares the counts, which are the keys, and not the prices.
    const auto highest = std::ranges::max_element(prices, {}, [](const auto& entry) { return entry.first; });
    return highest->second.price;
}

bool SlotSpin::paysCoins() const {
    return !rewards.empty() && isCurrency(rewards.front());
}

SlotSpin SlotDataManager::spin(const std::string& paidWith) {
    SlotSpin spin{.results = getOneResults()};
    Log::debug("rs: {} ", fmt::join(spin.results, " "));
    const cfbt_reward* row = rewardGet();
    spin.wins = row != nullptr;
    if (row) spin.rewards = row->getRewardDatas(false, false, true);
    // Gold followed by another reward is cut to the gold here, before the booking, so that the
    // ticket and the log hold what is really paid.
    if (spin.paysCoins()) spin.rewards.resize(1);
    // A win may pay nothing; its ticket then stays 0 and there is nothing to pay later.
    if (!spin.rewards.empty()) spin.ticket = OwedRewards::ins().promise(spin.rewards, slotTag);
    // Reported with the booking, so that a win paid only after a restart is reported too, and only once.
    if (spin.wins) LogEvent::ins().Slot_Reward(RewardDataListExtend::ToRewardLogString(spin.rewards));
    LogEvent::ins().Slot_Spin(paidWith);
    return spin;
}

void SlotDataManager::buySpin(Callback<> paid) {
    const auto bought = [paid] {
        // Counted before `paid` runs, so a price asked for in there is already that of the next
        // spin.
        DB::Slot().BuyCount = DB::Slot().BuyCount + 1;
        paid();
    };
    DB::User().changeItem(MyItemType::Gems, -GUtils::getSlotBuyPrice(), slotTag, bought, true, {}, true);
}

void SlotDataManager::payWin(SlotSpin& spin, Callback<> paid, Callback<> owed) {
    // Taking the ticket out of the spin keeps a second call, or a later payUnseen, from paying
    // again. With no ticket neither callback runs, so a caller must not wait for one after a spin
    // without a prize.
    const int ticket = std::exchange(spin.ticket, 0);
    if (ticket != 0) OwedRewards::ins().pay(ticket, spin.paysCoins(), std::move(paid), std::move(owed));
}

void SlotDataManager::payUnseen(SlotSpin& spin) {
    if (const int ticket = std::exchange(spin.ticket, 0)) OwedRewards::ins().pay(ticket, true);
}
