// Periods that repeat across the calendar, written once and dealt out by the packer: one source under
// `content/periods/` gives the rows of a period table and of the tables that belong to each period.
//
//   {"from": "2026.1.1", "to": "2035.12.31", "days": 14,
//    "periods": {"table": "cfg_wishingPeriods", "key": "ID", "time": "openTime", "row": {...}},
//    "perPeriod": [{"table": "cfg_wishingLevel", "key": "periods", "rows": [{...}, ...]}]}
//
// Period n (from 1) runs for `days` days back to back from `from`; the last one ends on `to` at the latest.

#include <chrono>
#include <nlohmann/json.hpp>

#include "pack/Content.h"
#include "pack/steps/Steps.h"

namespace Pack {

namespace {

using namespace std::chrono;

sys_days readDate(const std::string& text, const Origin& origin) {
    int year = 0;
    unsigned month = 0, day = 0;
    if (std::sscanf(text.c_str(), "%d.%u.%u", &year, &month, &day) != 3) {
        throw ContentError(origin, fmt::format("\"{}\" is not a date such as 2026.1.31", text));
    }
    const year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    if (!date.ok()) throw ContentError(origin, fmt::format("\"{}\" is no day of the calendar", text));
    return sys_days(date);
}

std::string writeDate(sys_days when) {
    const year_month_day date(when);
    return fmt::format("{}.{}.{}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

void dealPeriods(Content& content, const SourceFile& file) {
    const Json source = file.json();
    const Origin origin = file.origin();
    const sys_days first = readDate(source.at("from").get<std::string>(), origin);
    const sys_days last = readDate(source.at("to").get<std::string>(), origin);
    const int length = source.at("days").get<int>();
    if (length < 1 || last < first) throw ContentError(origin, "the periods need a length and a range of days");

    const Json& periods = source.at("periods");
    const std::string periodKey = periods.at("key").get<std::string>();
    Json periodRows = Json::object();
    std::map<std::string, Json> perPeriodRows;
    int id = 1;
    for (sys_days start = first; start <= last; start += days(length), ++id) {
        const sys_days end = std::min(start + days(length - 1), last);
        Json row = periods.at("row");
        row[periodKey] = id;
        row[periods.at("time").get<std::string>()] = writeDate(start) + "-" + writeDate(end);
        periodRows[std::to_string(id)] = std::move(row);

        for (const Json& owned : source.value("perPeriod", Json::array())) {
            Json& rows = perPeriodRows.try_emplace(owned.at("table").get<std::string>(), Json::array()).first->second;
            for (Json row : owned.at("rows")) {
                row[owned.at("key").get<std::string>()] = id;
                rows.push_back(std::move(row));
            }
        }
    }
    content.addRows(periods.at("table").get<std::string>(), std::move(periodRows), origin);
    for (auto& [table, rows] : perPeriodRows) content.addRows(table, std::move(rows), origin);
}

}  // namespace

void gatherPeriods(Content& content) {
    content.forEachFile("periods", ".json", [&](const SourceFile& file) { dealPeriods(content, file); });
}

}  // namespace Pack
