// What the wishing pool takes for granted about its tables.

#include <set>

#include "config/cf_const.h"
#include "config/rows/ChanceRows.h"
#include "framework/utils/GUtils.h"
#include "lab/check/Inspection.h"

namespace Check {

namespace {

// Every entry of a "|" list has `parts` numbers joined by ":".
bool entriesHold(std::string_view cell, size_t parts) {
    // A cell that yields no entries passes, so a caller that needs at least one has to test for
    // that itself.
    for (const std::string& entry : GUtils::SplitStringToStringList(cell, '|')) {
        if (GUtils::SplitStringToStringList(entry, ':').size() != parts) return false;
    }
    return true;
}

void checkPeriods(Inspection& inspection, const std::vector<Placed<cfg_wishingPeriods>>& periods) {
    // Nothing else about the periods is checked until this holds. The row's key is compared as
    // text.
    if (periods.empty() || periods.front().place.row != "1") {
        return inspection.report("cfg_wishingPeriods",
                                 "its first row must be period 1, which the pool loads before any");
    }
    // Carries the end of one period to the next, so the rows must stand in order of time. A period
    // may start at the very moment the last one ends, but not before it.
    int64_t lastEnd = 0;
    for (const auto& period : periods) {
        const int64_t start = GUtils::getTimestamp(period.openTime, false);
        inspection.expect(start >= lastEnd, period.place, "openTime", "it overlaps the period before");
        lastEnd = GUtils::getTimestamp(period.openTime, true);
        inspection.expect(!period.gemsExchangeCoin.empty() && entriesHold(period.gemsExchangeCoin, 2), period.place,
                          "gemsExchangeCoin", "it needs one offer or more, each gems:coins");
        inspection.expect(GUtils::SplitStringToIntList(period.fixedAndChooseWeight, '|').size() == 2, period.place,
                          "fixedAndChooseWeight", "it holds the two weights of the pools");
        // Both columns have the same form, so they share one test, and the name goes along for the
        // report.
        for (const auto& [column, cell] : {std::pair{"endCoinConversion", period.endCoinConversion},
                                           std::pair{"endTicketConversion", period.endTicketConversion}}) {
            // Read as floats because the ratio may be a fraction.
            inspection.expect(GUtils::SplitStringToFloatList(cell, '|').size() == 2, period.place, column,
                              "it holds a ratio and an item kind");
        }
    }
}

void checkLevels(Inspection& inspection, const std::vector<Placed<cfg_wishingPeriods>>& periods,
                 const cf_const& constants) {
    const auto levels = inspection.rows<cfg_wishingLevel>();
    // Filled while the levels are walked and compared with the periods afterwards, as the level
    // row of a period can stand anywhere in the table.
    std::set<int> periodsWithFirstLevel;
    for (const auto& level : levels) {
        if (level.upLevelCount == 0) periodsWithFirstLevel.insert(level.periods);
        const std::vector<int> prices = numbersIn(level.wishingConsume);
        // all_of is true for an empty list, so a cell without prices has to be caught separately.
        inspection.expect(!prices.empty() && std::ranges::all_of(prices, [](int price) { return price > 0; }),
                          level.place, "wishingConsume", "a wish costs some coins");
        inspection.expect(!numbersIn(level.wishingFullConfig).empty(), level.place, "wishingFullConfig",
                          "the meter needs a full value");
        inspection.expect(entriesHold(level.fixedRewardList, 2), level.place, "fixedRewardList",
                          "an entry is a reward row and a weight, joined by \":\"");
        const size_t entries = GUtils::SplitStringToStringList(level.fixedRewardList, '|').size();
        // With a wishFixedRewardCount of 5, three entries are enough because they allow 6 draws,
        // while two allow only 4.
        inspection.expect(constants.wishFixedRewardCount <= 2 * static_cast<int>(entries), level.place,
                          "fixedRewardList", "the fixed pool draws each entry at most twice");
    }
    for (const auto& period : periods) {
        inspection.expect(periodsWithFirstLevel.contains(period.ID), period.place, "ID",
                          "the period needs a level row with upLevelCount 0");
    }
}

void checkRewards(Inspection& inspection, const std::vector<Placed<cfg_wishingPeriods>>& periods,
                  const cf_const& constants) {
    const auto rewards = inspection.rows<cfg_wishingReward>();
    for (const auto& reward : rewards) {
        // The rewardList of a Decorate row is a single number, as prizeFormat has it, so the form
        // with three parts does not apply.
        if (reward.rewardType == WishingRewardType::Decorate) continue;
        inspection.expect(entriesHold(reward.rewardList, 3), reward.place, "rewardList",
                          "an entry is an id, a count and a weight, joined by \":\"");
    }
    for (const auto& period : periods) {
        // Holds the different rewards open at level 1. The type is part of the text, so equal
        // entries of two reward types count as two, while an entry repeated within one type counts
        // once.
        std::set<std::string> firstLevel;
        for (const int id : GUtils::SplitStringToIntList(period.chooseRewardList, '|')) {
            const auto row = std::ranges::find(rewards, id, &cfg_wishingReward::ID);
            if (row == rewards.end()) {
                inspection.report(period.place, "chooseRewardList", "it names a reward row that is not there");
                // An id without a row adds no rewards, so the same period can also fail the count
                // below.
                continue;
            }
            // An unlock level of 0 or 1 counts as open from the start.
            if (row->chooseUnlockLevel > 1) continue;
            for (const std::string& entry : GUtils::SplitStringToStringList(row->rewardList, '|')) {
                firstLevel.insert(fmt::format("{}/{}", static_cast<int>(row->rewardType), entry));
            }
        }
        // With three slots, two different rewards are too few, however many rows they come from.
        inspection.expect(std::ssize(firstLevel) >= constants.wishChooseRewardCount, period.place, "chooseRewardList",
                          "level 1 must offer as many rewards as the choice has slots");
    }
}

}  // namespace

void checkWishingRules(Inspection& inspection) {
    // Stays null if no main cf_const row was read. The periods can be checked without it, but the
    // levels and rewards compare their lists with its counts and are then left out.
    const cf_const* constants = nullptr;
    for (const SourceRow& table : inspection.sourceRows("cf_const")) {
        // Variants are passed over, so the counts come from the main table.
        if (!table.isVariant) constants = static_cast<const cf_const*>(table.record.get());
    }
    const auto periods = inspection.rows<cfg_wishingPeriods>();
    checkPeriods(inspection, periods);
    if (!constants) return;
    checkLevels(inspection, periods, *constants);
    checkRewards(inspection, periods, *constants);
}

}  // namespace Check
