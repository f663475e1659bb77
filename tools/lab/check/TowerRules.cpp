// What the tower's rooms take for granted about their table and their pictures.

#include "config/rows/RankingRows.h"
#include "lab/check/Inspection.h"

namespace Check {

namespace {

constexpr int largeRoomType = 1;

void checkRoomPicture(Inspection& inspection, const Placed<cf_towerRoom>& room) {
    const std::string file = fmt::format("TowerRooms/TowerRoom{}.xml", room.id);
    const auto found = inspection.content.templates.find(file);
    // Without the template there is nothing to search for pieces, so the steps are skipped.
    if (found == inspection.content.templates.end()) return inspection.report(room.place, "id", "there is no " + file);
    // Both ends count: a maxStep of 2 looks for pieces named 0, 1 and 2. The space before name in
    // the pattern keeps it from matching the end of a longer attribute name.
    for (int step = 0; step <= room.maxStep; ++step) {
        inspection.expect(strings::contains(found->second, fmt::format(R"( name="{}")", step)), room.place, "maxStep",
                          fmt::format("{} has no piece \"{}\" for that step", file, step));
    }
}

}  // namespace

void checkTowerRules(Inspection& inspection) {
    int expectedId = 1;
    for (const auto& room : inspection.rows<cf_towerRoom>()) {
        // The expected number goes up with each row, whatever the row holds. Ids 1, 3, 4 are
        // compared with 1, 2, 3, so one gap also brings reports for the rows after it.
        inspection.expect(room.id == expectedId++, room.place, "id", "rooms are numbered from 1 in the table's order");
        inspection.expect(room.type == 0 || room.type == largeRoomType, room.place, "type", "a room's type is 0 or 1");
        inspection.expect(room.maxStep >= 0, room.place, "maxStep", "it is the index of the last step, from 0");
        const std::vector<std::string> prices = strings::split(room.costs, '|');
        // Steps count from 0, so a maxStep of 2 needs three prices.
        inspection.expect(std::ssize(prices) == room.maxStep + 1, room.place, "costs",
                          "it needs a price for each step, maxStep + 1 of them");
        for (const std::string& price : prices) {
            // Each price must hold exactly two numbers joined by a comma.
            inspection.expect(numbersIn(price, ',').size() == 2, room.place, "costs",
                              "a step's price is its gold and its tower coins");
        }
        checkRoomPicture(inspection, room);
    }
}

}  // namespace Check
