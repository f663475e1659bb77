// Deals the periods of the timed activities out over the years: each file of content/periods/ names a table, the
// days that a period lasts, and the rows that take turns.
//
//   {"from": "2026.1.5", "until": "2035.12.31", "days": 7, "rows": [{"myItemType": 501}, {"myItemType": 502}]}
//
// makes the rows 1, 2, ... of that table, back to back and without overlap, each with its "peridsId" and its
// "OpenTime" range, the first and the last day both included. A table whose columns are named otherwise says so with
// "key" and "time"; and "perPeriod" gives the rows of other tables that each period has, with the column that names
// the period:
//
//   "key": "ID", "time": "openTime", "perPeriod": [{"table": "cfg_wishingLevel", "key": "periods", "rows": [...]}]
//
// "firstId" numbers the periods from another id, leaving the rows before it to the table's own file.

#include <chrono>

#include <nlohmann/json.hpp>

#include "pack/Content.h"
#include "pack/steps/Steps.h"

namespace Pack {

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

std::optional<sys_days> parseDay(const std::string& text) {
    int year = 0;
    unsigned month = 0, day = 0;
    if (std::sscanf(text.c_str(), "%d.%u.%u", &year, &month, &day) != 3) return std::nullopt;
    const year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    if (!date.ok()) return std::nullopt;
    return sys_days(date);
}

std::string formatDay(sys_days day) {
    const year_month_day date(day);
    return fmt::format("{}.{}.{}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

}  // namespace

void gatherPeriods(Content& content) {
    content.forEachFile("periods", ".json", [&](const SourceFile& file) {
        const Json source = file.json();
        const auto from = parseDay(source.value("from", ""));
        const auto until = parseDay(source.value("until", ""));
        const int days = source.value("days", 0);
        const Json& rows = source.at("rows");
        if (!from || !until || *until < *from) throw ContentError(file.origin(), "\"from\" and \"until\" are days");
        if (days < 1) throw ContentError(file.origin(), "a period lasts one day or more");
        if (!rows.is_array() || rows.empty())
            throw ContentError(file.origin(), "\"rows\" lists the rows that take turns");

        const std::string key = source.value("key", "peridsId");
        const std::string time = source.value("time", "OpenTime");
        const Json owned = source.value("perPeriod", Json::array());
        Json periods = Json::object();
        std::map<std::string, Json> ownedRows;
        const int firstId = source.value("firstId", 1);
        int id = firstId;
        for (sys_days start = *from; start + std::chrono::days(days - 1) <= *until; start += std::chrono::days(days)) {
            Json row = rows.at((id - firstId) % rows.size());
            row[key] = id;
            row[time] = formatDay(start) + "-" + formatDay(start + std::chrono::days(days - 1));
            for (const Json& table : owned) {
                Json& list = ownedRows.try_emplace(table.at("table").get<std::string>(), Json::array()).first->second;
                for (Json ownedRow : table.at("rows")) {
                    ownedRow[table.at("key").get<std::string>()] = id;
                    list.push_back(std::move(ownedRow));
                }
            }
            periods[std::to_string(id++)] = std::move(row);
        }
        content.addRows(file.stem(), std::move(periods), file.origin());
        for (auto& [table, list] : ownedRows) content.addRows(table, std::move(list), file.origin());
    });
}

}  // namespace Pack
