/*
 * Looks up the order config rows that fit a board, a level and a customer. Where no row fits
 * exactly, most lookups fall back to another row, and nonEmpty stops on an empty table so that
 * there is one to fall back to. On event days the two customer lookups go to OrderEventUtils
 * instead. getOrderSpecialByData may also change and save the order it is given.
 */
#include "orders/CfgOrderUtils.h"

#include "config/queries/BtConfigManager.h"
#include "config/rows/OrderRows.h"
#include "data/DB.h"
#include "data/modules/board/Order.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "data/records/OrderData.h"
#include "enums/DayOrderType.h"
#include "orders/events/OrderEventUtils.h"
#include "platform/core/Log.h"

namespace {

const auto& nonEmpty(const auto& rows, std::string_view table, BattleType board) {
    // Stopping here, with the table and board named, is what lets callers take the front or back
    // of the result.
    if (rows.empty()) checked::fail(fmt::format("{} has no rows for the board {}", table, board));
    return rows;
}

// The first row of the quality that reaches up to the level; else the last of the quality; else the last of all.
template <class Row>
const Row& pickByQuality(const std::vector<const Row*>& rows, int quality, int level) {
    // Needs at least one row, and counts on the rows of a quality standing in rising order of
    // levelLimit. With limits 10 and 20, level 15 takes the row of 20, and so does level 25, as
    // the last one seen.
    const Row* fallback = rows.back();
    for (const Row* row : rows) {
        if (row->quality != quality) continue;
        if (row->levelLimit >= level) return *row;
        fallback = row;
    }
    return *fallback;
}

bool isEventDay(BattleType board) {
    return DB::Order().GetDayOrderType(board) == DayOrderType::Event;
}

}  // namespace

CfgOrderUtils::DayRange CfgOrderUtils::checkDay(BattleType battleType) {
    // The start values are the wrong way round so that the first day found replaces both. A board
    // without plans gets them back unchanged, with minDay above maxDay.
    DayRange range{.minDay = std::numeric_limits<int>::max(), .maxDay = -1};
    for (const auto& [day, plan] : BtConfigManager::GetCfbt_orderDays(battleType)) {
        range = {std::min(range.minDay, day), std::max(range.maxDay, day)};
    }
    return range;
}

const cfbt_orderDays& CfgOrderUtils::getOrderDay(BattleType battleType, int day) {
    const auto& plans = nonEmpty(BtConfigManager::GetCfbt_orderDays(battleType), "cfbt_orderDays", battleType);
    const auto [minDay, maxDay] = checkDay(battleType);
    // Days outside the plans take the nearest end: with plans for days 1 to 30, day 45 uses day
    // 30. clamp needs minDay to be no higher than maxDay, which the check for rows above ensures.
    // A gap between the days is not bridged and trips the check.
    return checked::require(plans.valueOr(std::clamp(day, minDay, maxDay)),
                            fmt::format("the plan of day {} on the board {}", day, battleType));
}

const cfbt_orderQuality& CfgOrderUtils::getOrderQuality(BattleType battleType, int quality) {
    const auto& rows = nonEmpty(BtConfigManager::GetCfbt_orderQualitys(battleType), "cfbt_orderQuality", battleType);
    return pickByQuality(rows, quality, DB::User().Level);
}

const cfbt_orderQualityCreator& CfgOrderUtils::getOrderQualityCreator(BattleType battleType, int lineId, int quality) {
    const auto& rows = BtConfigManager::GetCfbt_orderQualityCreators(battleType);
    if (rows.empty()) {
        // A board without rows of its own takes the first row of the whole table, whatever the
        // line and quality.
        return nonEmpty(DataCfg::cfbt_orderQualityCreators(), "cfbt_orderQualityCreator", battleType).front();
    }
    // The limit is compared with the level delta of the creator line, not with the player's level.
    return pickByQuality(rows, quality, DB::Products().getCreatorLineLevelDelta(battleType, lineId));
}

const cfbt_orderSpecial* CfgOrderUtils::getOrderSpecialByData(BattleType battleType, OrderData& data) {
    if (isEventDay(battleType)) return OrderEventUtils::getOneOrderSpecial(data.roleId);

    const auto& customers = BtConfigManager::GetCfbt_orderSpecials(battleType);
    if (const cfbt_orderSpecial* customer = customers.valueOr(data.roleId)) return customer;

    Log::error("no this cfbt_orderSpecial roleId: {}", data.roleId);
    const cfbt_orderSpecial* standIn = nonEmpty(customers, "cfbt_orderSpecial", battleType).front().second;
    data.roleId = standIn->id;
    DB::Order().saveOrders(battleType, true);
    return standIn;
}

const cfbt_orderRolesProducts* CfgOrderUtils::getOrderRoleProduct(BattleType battleType, int roleId) {
    if (isEventDay(battleType)) return OrderEventUtils::getOneOrderRoleProduct(roleId);

    const auto& customers = BtConfigManager::GetCfbt_orderRolesProducts(battleType);
    // A copy, so that erasing and sorting leave the shared config as it is, and customers stays
    // whole for the fallback.
    auto bands = customers;
    std::erase_if(bands, [&](const auto* row) { return row->id != roleId; });
    if (bands.empty()) {
        Log::error("no this roleId:{}", roleId);
        return nonEmpty(customers, "cfbt_orderRolesProducts", battleType).front();
    }

    std::ranges::stable_sort(bands, {}, &cfbt_orderRolesProducts::levelLimit);
    const int level = DB::User().Level;
    // With limits 10, 20 and 30, level 12 takes the band of 20, and level 35 takes the band of 30
    // as the highest there is.
    const auto fitting = std::ranges::find_if(bands, [&](const auto* band) { return band->levelLimit >= level; });
    return fitting != bands.end() ? *fitting : bands.back();
}
