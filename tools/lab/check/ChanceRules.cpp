// What the slot machine and the card games take for granted about their tables.

#include "config/cf_const.h"
#include "config/rows/ChanceRows.h"
#include "config/rows/OrderRows.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RewardRows.h"
#include "enums/BattleType.h"
#include "enums/MyItemType.h"
#include "framework/utils/GUtils.h"
#include "lab/check/Inspection.h"
#include "platform/core/Lists.h"

#include <set>

namespace Check {

namespace {

// Both resultIndexs checks compare the length of their list with this, so a row with two or four
// symbols is reported.
constexpr int reels = 3;
// This and the next value are codes beside the cell indexes, so they are tested apart from the 0
// to slotCellCount - 1 range, and only for cf_slotProbability.
constexpr int anySymbol = 99;
constexpr int threeOfAKind = 100;

// The result is null when no row has the id, and callers test for that. Keep the rewards vector
// alive while the pointer is in use.
const Placed<cfbt_reward>* rewardOf(const std::vector<Placed<cfbt_reward>>& rewards, int id) {
    return findBy(rewards, &cfbt_reward::id, id);
}

// Periods follow each other in key order, each after the last one's end.
template <class Row>
void checkPeriods(Inspection& inspection, const std::vector<Placed<Row>>& periods, std::string_view file) {
    // The empty test must come first, since front() needs an element. A failure here ends the
    // check, so overlaps are not looked at until the first row is right.
    if (periods.empty() || periods.front().place.row != "1") {
        return inspection.report(file, "its first row must be period 1, which the game holds before any period");
    }
    int64_t lastEnd = 0;
    for (const auto& period : periods) {
        // OpenTime is read twice: the flag false gives the start of the period and true gives its
        // end.
        const int64_t start = GUtils::getTimestamp(period.OpenTime, false);
        // Touching periods are allowed. If one ends at 500, the next may start at 500, but a start
        // of 499 is reported. Each start is compared only with the end of the row just before it,
        // so row order matters.
        inspection.expect(start >= lastEnd, period.place, "OpenTime", "it overlaps the period before");
        lastEnd = GUtils::getTimestamp(period.OpenTime, true);
    }
}

void checkSlot(Inspection& inspection, int cellCount) {
    for (const auto& row : inspection.rows<cf_slotSortResults>()) {
        const std::vector<int> symbols = numbersIn(row.resultIndexs);
        inspection.expect(symbols.size() == reels, row.place, "resultIndexs", "it needs a symbol for each reel");
        // all_of is true for an empty list, so the length needs its own check above. With a
        // cellCount of 8, symbols 0 to 7 pass, while 8 and 99 are reported.
        inspection.expect(std::ranges::all_of(symbols, [&](int s) { return s >= 0 && s < cellCount; }), row.place,
                          "resultIndexs", "a scripted spin shows symbols only, from 0 to slotCellCount - 1");
    }
    for (const auto& row : inspection.rows<cf_slotProbability>()) {
        const std::vector<int> symbols = numbersIn(row.resultIndexs);
        inspection.expect(symbols.size() == reels, row.place, "resultIndexs", "it needs a symbol for each reel");
        inspection.expect(
            std::ranges::all_of(
                symbols, [&](int s) { return (s >= 0 && s < cellCount) || s == anySymbol || s == threeOfAKind; }),
            row.place, "resultIndexs", "a symbol runs from 0 to slotCellCount - 1, or is 99 or 100");
    }
    const auto rewards = inspection.rows<cfbt_reward>();
    for (const auto& row : inspection.rows<cf_slotReward>()) {
        const auto* reward = rewardOf(rewards, row.rewardId);
        // A rewardId without a reward row is passed over here without a report, as there are no
        // prizes to judge.
        if (!reward) continue;
        const std::vector<RewardData> prizes = reward->getRewardDatas(false, false, false);
        const bool isCurrency = std::ranges::any_of(prizes, [](const RewardData& prize) {
            return prize.type == RewardType::MyItem &&
                   (prize.itemType == MyItemType::Gold || prize.itemType == MyItemType::Gems);
        });
        // Rewards without gold or gems pass whatever their size. Gold alone passes too, but gold
        // with one more prize makes two and is reported.
        inspection.expect(!isCurrency || prizes.size() == 1, row.place, "rewardId",
                          "a win of gold or gems pays that alone, so it must be alone in its reward");
    }
    // One matching entry in any special order is enough, and the search stops there.
    const bool hasWayIn = std::ranges::any_of(inspection.rows<cfbt_orderSpecial>(), [&](const auto& order) {
        // The three columns are joined with bars so that one loop covers them all. A column left
        // empty can add an entry without numbers, which the loop treats as having no reward.
        for (const std::string& entry : GUtils::SplitStringToStringList(
                 order.gearRewardId1 + "|" + order.gearRewardId2 + "|" + order.gearRewardId3, '|')) {
            const std::vector<int> numbers = numbersIn(entry, ',');
            const auto* reward = numbers.empty() ? nullptr : rewardOf(rewards, numbers.front());
            // The bar put in front lets the first item match like the later ones. Items "6,1|2,5"
            // become "|6,1|2,5" and match, while "16,1" becomes "|16,1" and does not.
            if (reward && strings::contains("|" + reward->items, "|6,")) return true;
        }
        return false;
    });
    if (!hasWayIn) inspection.report("cfbt_orderSpecial.json", "no special order pays a spin of the slot machine");
}

void checkBingo(Inspection& inspection, const cf_const& constants) {
    const auto pools = inspection.rows<cfg_bingo_rewardPoolInfo>();
    // Pools are matched by their row key as text, so level 2 needs a row keyed "2".
    const auto hasPool = [&](int level) {
        return std::ranges::any_of(pools, [&](const auto& pool) { return pool.place.row == std::to_string(level); });
    };
    if (!hasPool(1)) inspection.report("cfg_bingo_rewardPoolInfo.json", "pool 1 is the one that a box falls back to");
    for (const auto& level : inspection.rows<cfg_bingo_level>()) {
        inspection.expect(hasPool(level.rewardLevel), level.place, "rewardLevel", "there is no pool of that level");
    }
    const auto periods = inspection.rows<cfg_bingo_periods>();
    for (const auto& period : periods) {
        inspection.expect(!period.endRewardPool.empty(), period.place, "endRewardPool", "the big reward needs a pool");
    }
    checkPeriods(inspection, periods, "cfg_bingo_periods.json");
    // The price matters only while the switch is on; with it off, zero is accepted.
    if (constants.isOpenBingoInfallible && constants.bingoInfallibleDiamondNum <= 0) {
        inspection.report("cf_const.json", "bingoInfallibleDiamondNum must be above 0");
    }
}

void checkExchange(Inspection& inspection) {
    const auto periods = inspection.rows<cfg_collect_exchange>();
    for (const auto& period : periods) {
        // One set serves both lists of a period, so a slot used by a product and again by an item
        // counts as a duplicate. It starts empty for each period, so different periods may reuse
        // slots.
        std::set<int> slots;
        for (const std::string& list : {period.lotteryRewardProductList, period.lotteryRewardItemList}) {
            for (const std::string& entry : GUtils::SplitStringToStringList(list, '|')) {
                const std::vector<int> numbers = numbersIn(entry, ',');
                inspection.expect(numbers.size() == 4, period.place, "lotteryRewardItemList",
                                  "an entry holds a slot, a prize, a count and a price");
                // insert gives false in second when the slot is already there. The empty test
                // guards front(), and an entry without numbers fails this check as well as the one
                // above.
                inspection.expect(!numbers.empty() && slots.insert(numbers.front()).second, period.place,
                                  "lotteryRewardItemList", "two entries have one slot");
            }
        }
    }
    checkPeriods(inspection, periods, "cfg_collect_exchange.json");
}

void checkLottery(Inspection& inspection) {
    const auto periods = inspection.rows<cfg_collect_lottery>();
    for (const auto& period : periods) {
        const std::vector<int> limited = numbersIn(period.limitShowItemList);
        const std::vector<int> limitedProducts = numbersIn(period.limitShowProductList);
        // Counts entries from both lists that can fill an ordinary place. Three products with one
        // limited give 2, and four items with one room give 3, so plain is 5: a rewardShowCount of
        // 5 passes and 6 is reported.
        int plain = 0;
        for (const std::string& entry : GUtils::SplitStringToStringList(period.lotteryRewardProductList, '|')) {
            const std::vector<int> numbers = numbersIn(entry, ',');
            if (!numbers.empty() && !lists::contains(limitedProducts, numbers.front())) ++plain;
        }
        for (const std::string& entry : GUtils::SplitStringToStringList(period.lotteryRewardItemList, '|')) {
            const std::vector<int> numbers = numbersIn(entry, ',');
            inspection.expect(numbers.size() == 2, period.place, "lotteryRewardItemList",
                              "an entry holds a prize and a count");
            // The length check above only reports, so an empty entry must be skipped before its
            // first number is read.
            if (numbers.empty()) continue;
            // The first number serves both as the item type and as the key looked up in the
            // limited list.
            const auto kind = static_cast<MyItemType>(numbers.front());
            if (kind != MyItemType::Room && kind != MyItemType::DecorateReward && !lists::contains(limited, numbers[0]))
                ++plain;
        }
        inspection.expect(plain >= period.rewardShowCount, period.place, "rewardShowCount",
                          "a board needs that many prizes that are neither rooms, decorations nor limited");
    }
    checkPeriods(inspection, periods, "cfg_collect_lottery.json");
}

// The tokens that the main board's generators give, by what their items pay when tapped.
std::set<int> tokensOnTheMainBoard(Inspection& inspection) {
    const auto items = inspection.rows<cfbt_product>();
    std::set<int> generators;
    for (const auto& item : items) {
        // Items marked anyBattle count as well, since they belong to the main board too.
        if (item.battleType != BattleType::battle && item.battleType != BattleType::anyBattle) continue;
        for (const int id : numbersIn(item.creatorIDs)) generators.insert(id);
    }
    std::set<int> tokens;
    for (const auto& generator : inspection.rows<cfbt_productCreator>()) {
        if (!generators.contains(generator.id)) continue;
        for (const std::string& entry : GUtils::SplitStringToStringList(generator.products, '|')) {
            const std::vector<int> numbers = numbersIn(entry, ',');
            const auto* item = numbers.empty() ? nullptr : findBy(items, &cfbt_product::id, numbers.front());
            // An unknown product or one without a reward ends up as an empty list and adds no
            // token.
            const std::vector<int> reward = item ? numbersIn(item->itemReward) : std::vector<int>();
            if (!reward.empty()) tokens.insert(reward.front());
        }
    }
    return tokens;
}

// A card game's token must be found on the board, or its periods are played with gems alone.
template <class Row>
void checkTokenSource(Inspection& inspection, const std::set<int>& onTheBoard, std::string_view file) {
    // A set, so several periods that share a missing token lead to one report for the file rather
    // than one per row.
    std::set<int> missing;
    for (const auto& period : inspection.rows<Row>()) {
        const int token = static_cast<int>(period.myItemType);
        if (!onTheBoard.contains(token)) missing.insert(token);
    }
    for (const int token : missing) {
        inspection.report(file, fmt::format("no generator of the main board gives its token {}", token));
    }
}

}  // namespace

// Runs every check in this file. The constants come first because the slot and bingo checks need
// them; without them nothing here is checked.
void checkChanceRules(Inspection& inspection) {
    const cf_const* constants = constantsOf(inspection);
    if (!constants) return;
    checkSlot(inspection, constants->slotCellCount);
    checkBingo(inspection, *constants);
    checkExchange(inspection);
    checkLottery(inspection);
    // Gathered once and shared by the three token checks, which differ only in the table they
    // read.
    const std::set<int> onTheBoard = tokensOnTheMainBoard(inspection);
    checkTokenSource<cfg_bingo_periods>(inspection, onTheBoard, "cfg_bingo_periods.json");
    checkTokenSource<cfg_collect_exchange>(inspection, onTheBoard, "cfg_collect_exchange.json");
    checkTokenSource<cfg_collect_lottery>(inspection, onTheBoard, "cfg_collect_lottery.json");
}

}  // namespace Check
