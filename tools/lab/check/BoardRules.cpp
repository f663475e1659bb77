// What the game takes for granted about boards and their orders.

#include "config/GlobalData.h"
#include "config/cf_const.h"
#include "config/rows/BoardRows.h"
#include "config/rows/OrderRows.h"
#include "lab/check/Inspection.h"
#include "platform/core/Lists.h"

namespace Check {

namespace {

using Area = Placed<cfbt_battleArea>;

constexpr int adCustomer = 1;
// The length of this list also sets how many weights a row of cfbt_orderQualityChange must have,
// so a fourth quality would tighten both checks.
constexpr std::array qualities{1, 2, 3};

// Gathers one int column from the rows of a board, in table order and with duplicates kept. A
// board without rows gives an empty list, which the callers turn into a report.
template <class Row>
std::vector<int> columnOnBoard(const Inspection& inspection, BattleType board, int Row::*column) {
    std::vector<int> values;
    for (const auto& row : inspection.rows<Row>()) {
        if (row.battleType == board) values.push_back(row.*column);
    }
    return values;
}

void checkOrdersOf(Inspection& inspection, const Area& area) {
    const BattleType board = area.battleType;
    // Reports against the board's own row, since a row that is absent from another table has no
    // place to point at.
    const auto needs = [&](bool holds, std::string_view what) {
        inspection.expect(holds, area.place, "battleType", fmt::format("the board needs {}", what));
    };

    const auto days = columnOnBoard<cfbt_orderDays>(inspection, board, &cfbt_orderDays::id);
    // Emptiness is tested on its own, so a board with no days is reported as well. Days 1, 2, 4
    // fail, for 3 is absent.
    needs(!days.empty() && isGaplessFrom(1, days), "rows in cfbt_orderDays for days 1, 2, ... without a gap");

    const auto priced = columnOnBoard<cfbt_orderQuality>(inspection, board, &cfbt_orderQuality::quality);
    for (const int quality : qualities) {
        needs(lists::contains(priced, quality), fmt::format("a row in cfbt_orderQuality for quality {}", quality));
    }

    const auto customers = columnOnBoard<cfbt_orderRolesProducts>(inspection, board, &cfbt_orderRolesProducts::id);
    needs(!customers.empty(), "rows in cfbt_orderRolesProducts");
    // The main board alone must also have these two customers; for another board a single row of
    // whatever customer is enough.
    if (board == BattleType::battle) {
        for (const int role : {adCustomer, GlobalData::CLEAR_ORDER_ROLE_ID}) {
            needs(lists::contains(customers, role), fmt::format("the customer {}", role));
        }
    }

    // Level and time boards must have a special customer. For the other kinds `!isNormal` settles
    // the test below before the table is read.
    const bool isNormal =
        area.battlePropertyType == BattlePropertyType::Level || area.battlePropertyType == BattlePropertyType::Time;
    needs(!isNormal || !columnOnBoard<cfbt_orderSpecial>(inspection, board, &cfbt_orderSpecial::id).empty(),
          "a row in cfbt_orderSpecial");
}

void checkGoldBlackBoard(Inspection& inspection, const Area& area) {
    inspection.expect(!area.openWeekTime.empty(), area.place, "openWeekTime", "a gold-black board needs it");
    inspection.expectFile(fmt::format("GoldBlack/SceneEntrance{}.png", area.id), area.place, "id");

    const auto allRules = inspection.rows<cfbt_battleAreaGoldBlack>();
    // The pointer leads into allRules, so that list must stay alive while the row is read. Without
    // the row there is nothing more to compare, and the check ends with one report.
    const auto* rules = findBy(allRules, &cfbt_battleAreaGoldBlack::id, area.id);
    if (!rules) return inspection.report(area.place, "id", "the board needs a row in cfbt_battleAreaGoldBlack");
    // Each number of the range is held against the list: with three listed generators, a range of
    // 2 and 4 passes the 2 and reports the 4.
    for (const int count : numbersIn(rules->creatorCountRange)) {
        inspection.expect(count <= std::ssize(numbersIn(rules->creatorIds)), rules->place, "creatorCountRange",
                          "it asks for more generators than are listed");
    }
    inspection.expect(rules->gold2GoldBlack > 0, rules->place, "gold2GoldBlack", "it must be above 0");
}

void checkArea(Inspection& inspection, const Area& area) {
    // The tables of orders and maps are searched by battleType, while the pictures and the
    // gold-black rules go by id. Were the two to differ, the checks below would look at two boards
    // at once.
    inspection.expect(area.battleType == BattleType{area.id}, area.place, "battleType", "it must equal the id");
    inspection.expect(findBy(inspection.rows<cfbt_map>(), &cfbt_map::map, area.battleType) != nullptr, area.place,
                      "battleType", "the board needs rows in cfbt_map");
    checkOrdersOf(inspection, area);

    if (area.battlePropertyType == BattlePropertyType::Tower) {
        inspection.expect(area.openTime.empty(), area.place, "openTime",
                          "a tower board must have none, or it is listed");
    } else if (area.battleType != BattleType::battle) {
        // Board 3, for example, needs Battle/bg3.png, Battle/map3.png and Battle/icon3.png. The
        // main board and the tower boards are exempt.
        for (const char* picture : {"bg", "map", "icon"}) {
            inspection.expectFile(fmt::format("Battle/{}{}.png", picture, area.id), area.place, "id");
        }
    }
    if (area.battlePropertyType == BattlePropertyType::GoldBlack) checkGoldBlackBoard(inspection, area);
}

void checkAreas(Inspection& inspection) {
    const auto areas = inspection.rows<cfbt_battleArea>();
    std::vector<int> rotation;
    for (const Area& area : areas) {
        checkArea(inspection, area);
        if (area.battlePropertyType == BattlePropertyType::Time) rotation.push_back(area.timeReopenUnlockId);
    }
    // The rotation is judged as a whole after the loop and reported against the table, because a
    // gap belongs to no single row.
    if (!isGaplessFrom(1, rotation)) {
        inspection.report("cfbt_battleArea.json",
                          "the time boards' timeReopenUnlockId must run 1, 2, ... without a gap");
    }

    // An absent row and a wrong value in it share one report; the null test has to come first, as
    // the others read the row.
    const Area* main = findBy(areas, &Area::id, 0);
    if (!main || main->battlePropertyType != BattlePropertyType::Level || main->useMainEnergy != 1 ||
        main->isForever != 1) {
        inspection.report("cfbt_battleArea.json",
                          "row 0 must be there, with battlePropertyType, useMainEnergy and isForever 1");
    }
}

// True for minutes that fall strictly and end in 0, and for an empty list. adjacent_find looks for
// a neighbouring pair that does not fall: 30, 10, 0 has none and passes, 30, 30, 0 fails on its
// first pair, and 10, 5 fails because it does not end in 0.
bool fallsToZero(const std::vector<int>& minutes) {
    return minutes.empty() ||
           (minutes.back() == 0 && std::ranges::adjacent_find(minutes, std::less_equal()) == minutes.end());
}

void checkOrderTables(Inspection& inspection) {
    std::set<std::pair<BattleType, int>> seen;
    for (const auto& order : inspection.rows<cfbt_order>()) {
        // Board and id together are the key, so two boards may use the same id. A repeat is
        // reported at the later row, and an id of 0 or less never enters the set.
        inspection.expect(order.id > 0 && seen.emplace(order.battleType, order.id).second, order.place, "id",
                          "it must be positive, and unique on its board");
    }
    for (const auto& customer : inspection.rows<cfbt_orderSpecial>()) {
        constexpr std::string_view rule = "the minutes must fall, and end in 0";
        inspection.expect(fallsToZero(numbersIn(customer.stateTime)), customer.place, "stateTime", rule);
        inspection.expect(fallsToZero(numbersIn(customer.passStateTime)), customer.place, "passStateTime", rule);
    }

    const auto changes = inspection.rows<cfbt_orderQualityChange>();
    for (const int quality : qualities) {
        const auto* change = findBy(changes, &cfbt_orderQualityChange::id, quality);
        if (change && change->changeProbability.size() == qualities.size()) continue;
        inspection.report("cfbt_orderQualityChange.json",
                          fmt::format("row {} must be there, with three weights", quality));
    }
    if (inspection.rows<cfbt_orderQualityCreator>().empty())
        inspection.report("cfbt_orderQualityCreator.json", "it needs a row");
    if (inspection.rows<cfbt_orderDirectBuy>().size() != 1)
        inspection.report("cfbt_orderDirectBuy.json", "it needs exactly one row");
    if (!findBy(inspection.rows<cfbt_orderEvent>(), &cfbt_orderEvent::type, OrderEventType::Random)) {
        inspection.report("cfbt_orderEvent.json", "it needs a random event");
    }
}

// The main counter is meant to be full most of the time. A day ends only when its last guest is served, so a day
// that brings fewer guests than there are seats leaves seats empty from its first order to its last; so does an
// event. The first scripted days are short on purpose, while the player learns to serve.
void checkMainCounter(Inspection& inspection) {
    const cf_const* constants = constantsOf(inspection);
    // Without the constants the number of seats is unknown, so nothing here can be judged.
    if (!constants) return;
    const int seats = constants->orderMaxCount;

    const auto orders = inspection.rows<cfbt_order>();
    // The map keeps the days in ascending order, which the search for the first full day below
    // relies on. The pointers lead into orders, which must not change meanwhile.
    std::map<int, std::vector<const Placed<cfbt_order>*>> scriptedDays;
    int lastPlannedDay = 0;
    for (const auto& order : orders) {
        if (order.battleType != BattleType::battle || order.day < 1) continue;
        scriptedDays[order.day].push_back(&order);
        if (order.type == 1) lastPlannedDay = std::max(lastPlannedDay, order.day);
    }
    bool hasFilled = false;
    for (const auto& [day, guests] : scriptedDays) {
        std::set<int> faces;
        for (const auto* guest : guests) {
            inspection.expect(faces.insert(guest->roleId).second, guest->place, "roleId",
                              fmt::format("the customer comes twice on day {}", day));
        }
        // Short days are forgiven until one has filled the counter. With 5 seats, days of 2, 3, 5
        // and 4 guests give one report, for the last.
        if (std::ssize(guests) >= seats) {
            hasFilled = true;
        } else if (hasFilled) {
            inspection.report(guests.front()->place, "day",
                              fmt::format("day {} brings fewer guests than the counter's {} seats", day, seats));
        }
    }

    const std::string rule = fmt::format("it must fill the counter's {} seats", seats);
    for (const auto& day : inspection.rows<cfbt_orderDays>()) {
        // Days up to the last one with an order of type 1 are skipped here. If that is day 7, row
        // 7 is passed over and row 8 must bring enough guests.
        if (day.battleType == BattleType::battle && day.id > lastPlannedDay)
            inspection.expect(day.roleCount >= seats, day.place, "roleCount", rule);
    }
    for (const auto& event : inspection.rows<cfbt_orderEvent>())
        inspection.expect(event.orderCount >= seats, event.place, "orderCount", rule);
}

}  // namespace

// The three parts only add reports, and none relies on what another found, so their order affects
// nothing but the order of the reports.
void checkBoardRules(Inspection& inspection) {
    checkAreas(inspection);
    checkOrderTables(inspection);
    checkMainCounter(inspection);
}

}  // namespace Check
