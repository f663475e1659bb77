/*
 * Breaks a copy of the packed content in known ways and expects the content check to report each
 * break. The first test gathers its faults in one content and runs findProblems once, so the
 * faults must not hide one another. The second spoils four period tables, reads them into an
 * Inspection and lets checkCalendar go through the days, moving the clock of a headless game. Both
 * look for single lines among the problems, so further ones do no harm.
 */
#include "lab/check/ContentCheck.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "lab/check/Calendar.h"
#include "lab/check/Inspection.h"
#include "lab/check/PackedContent.h"
#include "lab/play/HeadlessGame.h"
#include "platform/core/Json.h"
#include "platform/device/Profile.h"

using testing::Contains;
using testing::HasSubstr;

namespace {

struct Fault {
    // The name has no .json ending; a group's own table has its folder in front, as in
    // trial/cf_const.
    const char* table;
    // Merged into the shipped table; a list takes its place. None for a further fault of the table before.
    const char* patch;
    // A part of the expected line is enough, so an entry can stop where the detail begins.
    const char* problem;
};

// Patches are merged in this order, and the check sees only the sum of them. An entry with {} may
// add nothing but a second expected problem for the row patched above it. A null value removes a
// row or column, as with item 10001. Rows of a list are counted from 1: row 5 of cfbt_order is the
// one with id 34, whose roleId 5 already came on day 3 with id 33.
constexpr Fault faults[] = {
    {"cfbt_reward", R"({"7001": {"id": 7001, "item": "1,5"}})",
     "cfbt_reward.json: row 7001, column item: there is no such column"},
    {"cfbt_reward", R"({"7002": {"id": 7002, "color": "red"}})", "row 7002, column color: "},
    {"cfbt_reward", R"({"7003": {"id": 1}})", "row 7003, column id: it must equal the row's key"},
    {"cfbt_reward", R"({"7004": {"id": 7004, "products": "12|555,2"}})",
     R"(row 7004, column products: "555" is no item)"},
    {"cfbt_reward", R"({"7005": {"id": 7005, "items": "1,5|104,555"}})", R"(row 7005, column items: "555" is no room)"},
    {"cfbt_reward", R"({"7006": {"id": 7006, "items": "1"}})", R"(row 7006, column items: "1" does not have the form)"},
    {"cfbt_stores", R"({"7007": {"id": 7007, "name": "NoSuchKey", "icon": "none"}})", R"("NoSuchKey" is no text)"},
    {"cfbt_stores", "{}", "row 7007, column icon: there is no StoreIcon/none.png"},
    {"cf_gift", R"({"7008": {"id": 7008, "resPrefab": "None", "openTime": "2026.2.30-2027.1.1"}})",
     "there is no Prefabs/None.xml"},
    {"cf_gift", "{}", "row 7008, column openTime: "},
    {"cf_gift", "{}", "row 7008, column storeId: it must be filled in"},
    {"cfbt_product_battle", R"({"12": {"level": 9}})", "cfbt_product_battle.json: row 12, column level: "},
    {"cfbt_product_battle", R"({"10001": null})", "the game needs the item 10001"},
    {"cfbt_orderDays", R"([{"id": 1, "roleCount": 1}, {"id": 3, "roleCount": 1}, {"id": 6, "roleCount": 3}])",
     "row 0, column battleType: the board needs rows in cfbt_orderDays"},
    {"cfbt_orderDays", nullptr, "cfbt_orderDays.json: row 3, column roleCount: it must fill the counter's 4 seats"},
    {"cfbt_order",
     R"([{"id": 11, "day": 1, "type": 1, "roleId": 2, "products": "1003"},
         {"id": 31, "day": 3, "type": 1, "roleId": 3, "products": "1003"},
         {"id": 32, "day": 3, "type": 1, "roleId": 4, "products": "1003"},
         {"id": 33, "day": 3, "type": 1, "roleId": 5, "products": "1003"},
         {"id": 34, "day": 3, "type": 1, "roleId": 5, "products": "1004"},
         {"id": 41, "day": 4, "type": 1, "roleId": 6, "products": "1004"}])",
     "cfbt_order.json: row 5, column roleId: the customer comes twice on day 3"},
    {"cfbt_order", nullptr, "row 6, column day: day 4 brings fewer guests than the counter's 4 seats"},
    {"cfbt_orderEvent", R"({"1": {"orderCount": 3}})",
     "cfbt_orderEvent.json: row 1, column orderCount: it must fill the counter's 4 seats"},
    {"cf_ancient_step", R"([{"ancientId": 1, "step": 1, "selectDecorateList": "10102"}])",
     "row 1, column selectDecorateList: entry 1 must be 10101"},
    {"cf_const", R"({"interHas": 1, "bagOpenLevel": null})",
     "cf_const.json: column interHas: it must be true or false"},
    {"cf_const", "{}", "column bagOpenLevel: it needs a value"},
    {"trial/cf_const", R"({"orderMaxCount": 0})", "trial/cf_const.json: column orderMaxCount: it must be above 0"},
    {"cf_robotName", R"({"1": {}})", "cf_robotName.json: it is not a JSON array"},
    {"cfbt_rewards", "{}", "cfbt_rewards.json: the game loads no table of this name"},
};

TEST(ContentCheck, NamesTheFileRowAndColumnOfEachFault) {
    Check::PackedContent content(Profile::packedFolder());
    for (const Fault& fault : faults) {
        if (!fault.patch) continue;
        // A name that is not among the tables gets an empty text here. Merging {} into the null
        // value made from it yields an empty object, which is how cfbt_rewards comes to exist as a
        // table that the game does not load.
        std::string& text = content.tables[fault.table];
        Json table = text.empty() ? Json() : Json::parse(text);
        table.merge_patch(Json::parse(fault.patch));
        text = table.dump();
    }
    content.tables.erase("cf_teacherBig");
    // The key is added to one language only, so the problem is reported against the other one's
    // file.
    content.textKeysByLanguage.at("English").insert("OnlyInEnglish");

    const std::vector<std::string> problems = Check::findProblems(content);
    for (const Fault& fault : faults) EXPECT_THAT(problems, Contains(HasSubstr(fault.problem)));
    EXPECT_THAT(problems, Contains("cf_teacherBig.json: it is missing"));
    EXPECT_THAT(problems, Contains("ChineseSimplified.json: there is no text OnlyInEnglish"));
}

}  // namespace

namespace {

// A day without a period, two periods on one day and a period that lacks what it shows, each where the game would
// meet it.
TEST(ContentCheck, CalendarFindsGapsOverlapsAndIncompletePeriods) {
    Check::PackedContent content(Profile::packedFolder());
    // Unlike the faults above, these changes need a table that is there already: at throws for an
    // unknown name.
    const auto patch = [&](const char* table, const char* change) {
        Json rows = Json::parse(content.tables.at(table));
        rows.merge_patch(Json::parse(change));
        content.tables[table] = rows.dump();
    };
    patch("cfbt_passPeriod", R"({"5": null})");
    // Moving this one period causes two problems: the 14 days it leaves have no period, and on its
    // 3 new days, both ends counted, another is open as well.
    patch("cfg_wishingPeriods", R"({"100": {"openTime": "2026.3.1-2026.3.3"}})");
    // The two entries between the bars pay for 2 days, while the period has 7.
    patch("cfg_weeklyCard", R"({"13": {"dayRewardList": "2611|2612"}})");
    patch("cfg_bingo_periods", R"({"30": {"activityBgName": "nothing"}})");

    HeadlessGame game;
    game.startBare();
    Check::Inspection inspection(content);
    Check::readTables(inspection);
    // Problems collect in the inspection, while the returned lines sum up each feature. The
    // callback sets the game's clock, so the game's own time follows the day under check.
    const auto lines = Check::checkCalendar(inspection, [&](int64_t seconds) { game.clock.setUtcSeconds(seconds); });

    EXPECT_THAT(inspection.problems, Contains(HasSubstr("gold pass: no period is open on 28 days")));
    EXPECT_THAT(inspection.problems, Contains(HasSubstr("wishing: no period is open on 14 days")));
    EXPECT_THAT(inspection.problems, Contains(HasSubstr("and 100 are open together on 3 days: 2026.3.1 to 2026.3.3")));
    EXPECT_THAT(inspection.problems, Contains(HasSubstr("row 13, column dayRewardList: a period pays 2 days of 7")));
    EXPECT_THAT(inspection.problems, Contains(HasSubstr("row 30, column activityBgName: its period shows "
                                                        "ActivityBg/nothing.png, which there is not")));
    const auto wishing = std::ranges::find(lines, "wishing", &Check::CalendarLine::feature);
    // Without a line for the feature, the iterator would be the end and must not be read below.
    ASSERT_NE(wishing, lines.end());
    // Of the 3652 days checked, 14 have no period, which leaves 3638. The 3 days with two periods
    // count once each.
    EXPECT_EQ(wishing->daysOpen, 3652 - 14);
}

}  // namespace
