// Every cell has the format of its column, and what it names exists.

#include <nlohmann/json.hpp>

#include "config/rows/BoardRows.h"
#include "config/rows/ChanceRows.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RoomRows.h"
#include "enums/ProductState.h"
#include "lab/check/ColumnFormats.h"
#include "lab/check/Inspection.h"
#include "platform/core/DateTime.h"

namespace Check {

namespace {

// Things that are the values of a column.
struct IdSort {
    std::string_view name;
    std::string_view rowType;
    // Rows that are known by another column, such as chapterId or groupId, name it; the others
    // keep this default.
    std::string_view column = "id";
};

// Each name is a word that a column format can use: a field written as "room" must hold the id of
// a row of cf_ancients. CellChecker keeps the names as string_view keys, so they have to outlive
// it, as these literals do.
constexpr IdSort idSorts[] = {
    {"item", "cfbt_product"},
    {"line", "cfbt_productLine"},
    {"generator", "cfbt_productCreator"},
    {"block", "cfbt_productBlock"},
    {"prop", "cfbt_productProp"},
    {"quality", "cfbt_productQualityInfo", "productQuality"},
    {"customer", "cfbt_orderRolesProducts"},
    {"orderEvent", "cfbt_orderEvent"},
    {"chapter", "cf_storyChapter", "chapterId"},
    {"spokenChapter", "cf_storyDialog", "chapterId"},
    {"storyRole", "cf_storyRole"},
    {"storyText", "cf_storyLang"},
    {"biography", "cf_storyRoleBiography", "biographyId"},
    {"room", "cf_ancients"},
    {"reward", "cfbt_reward"},
    {"choice", "cfbt_rewardChoose"},
    {"store", "cfbt_stores"},
    {"generatorGift", "cf_creatorGift"},
    {"passPeriod", "cfbt_passPeriod"},
    {"pass", "cfbt_battlePass"},
    {"task", "cf_taskEvent"},
    {"wishingPeriod", "cfg_wishingPeriods", "ID"},
    {"wishingPool", "cfg_wishingReward", "ID"},
    {"race", "cf_aiRankRefresh"},
    {"collectRanking", "cf_collectRanking"},
    {"towerBuff", "cf_towerBuff"},
    {"notificationGroup", "NotificationMessageCfg", "groupId"},
};

// Ends a format whose entry may repeat. The character before it is the separator, so "item|..."
// takes "5|8|9" and checks 5, 8 and 9 as items.
constexpr std::string_view anyMore = "...";
constexpr int roomFinishedCondition = 3;

// The cell is cut at every '-', so a date can't contain one itself: a third part fails the size
// test. from and to are compared last, once both are known to have been parsed. Equal ends pass.
bool isDateRange(const std::string& cell) {
    const std::vector<std::string> ends = strings::split(cell, '-');
    const auto from = DateTime::parse(ends.front());
    const auto to = DateTime::parse(ends.back());
    return ends.size() == 2 && from && to && *from <= *to;
}

// Reads a small format language: match cuts a format at its separators until a single word is
// left, and that word picks a test in sorts. Many of the tests capture this, so a checker must not
// be copied or moved, or they would go on using the old object.
class CellChecker {
public:
    explicit CellChecker(Inspection& inspection) : inspection(inspection), content(inspection.content) {
        // Tests look up other tests when they run, not when they are added, so these four calls
        // don't depend on their order. The ids are gathered here once, so the tables must have
        // been read before a checker is built.
        addIdSorts();
        addNumberSorts();
        addTextSorts();
        addCompoundSorts();
    }

    void check(const SourceRow& row, const std::string& columnName, std::string_view format) {
        // The place and column stay set while this cell is checked, so that complain can name them
        // from deep inside nested formats.
        place = row.place;
        column = columnName;
        const bool isRequired = format.starts_with('!');
        if (isRequired) format.remove_prefix(1);

        // row.cells holds only the cells that TableReader could read, so a cell that it refused
        // counts as empty here.
        const Json cell = row.cells->value(column, Json());
        // Null, an empty text and the number 0 all count as not filled in and never reach match.
        // Only a leading '!' makes that a fault.
        if (cell.is_null() || cell == "" || cell == 0) {
            if (isRequired) complain("it must be filled in");
            return;
        }
        // A loop over a single JSON text or number yields that value once, so this serves plain
        // cells and arrays alike. Each element of an array must fit the whole format.
        for (const Json& value : cell) match(json::asString(value), format);
    }

private:
    using Test = std::function<bool(const std::string&)>;

    void complain(std::string_view problem) { inspection.report(place, column, problem); }

    // The cases follow the nesting from the outside in. With "item:n:n|...", the value
    // "4:1:20|6:2:30" is first cut at '|', then each entry at ':', and 4, 1 and 20 meet item, n
    // and n.
    void match(const std::string& value, std::string_view format) {
        if (format.ends_with(anyMore)) {
            format.remove_suffix(anyMore.size());
            const std::string_view entryFormat = format.substr(0, format.size() - 1);
            for (const std::string& entry : strings::split(value, format.back())) match(entry, entryFormat);
        } else if (const size_t at = firstSeparator(format); at != std::string_view::npos) {
            matchFields(value, format, format[at]);
        } else if (strings::contains(format, "{}")) {
            // The value completes a path, and the file must exist. Separators are looked for
            // before this, so such a path can't contain '|', ',' or ':'.
            inspection.expectFile(strings::replaceAll(format, "{}", value), place, column);
        } else if (!sorts.at(format)(value)) {
            complain(fmt::format("\"{}\" is no {}", value, format == "n" ? "number" : format));
        }
    }

    static size_t firstSeparator(std::string_view format) {
        // A '|' is the outer separator wherever it stands, so it goes first. Without one the
        // earlier of ',' and ':' is taken: "n,item:n" is cut at ',' and its second part later at
        // ':'.
        const size_t bar = format.find('|');
        return bar != std::string_view::npos ? bar : format.find_first_of(",:");
    }

    void matchFields(const std::string& value, std::string_view format, char separator) {
        const std::vector<std::string> fields = strings::split(value, separator);
        const std::vector<std::string> formats = strings::split(format, separator);
        // Each '?' lets one field be absent: "n,n,item?" takes two or three fields, but not one or
        // four. Fields meet their formats from the left, so the optional ones have to come last.
        const size_t optional = std::ranges::count(format, '?');
        if (fields.size() > formats.size() || fields.size() + optional < formats.size()) {
            return complain(fmt::format("\"{}\" does not have the form {}", value, format));
        }
        for (size_t i = 0; i < fields.size(); ++i) match(fields[i], strings::replaceAll(formats[i], "?", ""));
    }

    void addNumbers(std::string_view name, std::function<bool(int)> test) {
        // A text that is no integer fails here, so the tests below deal with numbers only.
        sorts[name] = [test](const std::string& value) {
            const std::optional<int> number = strings::parseInt(value);
            return number && test(*number);
        };
    }

    void addIds(std::string_view name, std::set<int> ids) {
        addNumbers(name, [ids = std::move(ids)](int id) { return ids.contains(id); });
    }

    void addIdSorts() {
        for (const IdSort& sort : idSorts) {
            std::set<int> ids;
            for (const SourceRow& row : inspection.sourceRows(sort.rowType)) {
                ids.insert(strings::parseInt(json::asString(row.cells->value(sort.column, Json(0)))).value_or(0));
            }
            addIds(sort.name, std::move(ids));
        }

        // These two sorts are not the ids of a whole table: one is the products that
        // canIsOrderProduct accepts, the other what the selectDecorateList cells name.
        std::set<int> orderable, decorations;
        for (const auto& item : inspection.rows<cfbt_product>()) {
            if (item.canIsOrderProduct()) orderable.insert(item.id);
        }
        for (const auto& step : inspection.rows<cf_ancient_step>()) {
            for (const int id : numbersIn(step.selectDecorateList)) decorations.insert(id);
        }
        addIds("orderItem", std::move(orderable));
        addIds("decoration", std::move(decorations));
    }

    void addNumberSorts() {
        addNumbers("n", [](int) { return true; });
        addNumbers("weekday", [](int day) { return day >= 0 && day <= 7; });
        addNumbers("state", [](int state) { return isNamed(ProductState{state}); });
        addNumbers("scope", [](int scope) { return isNamed(BattleType{scope}); });
        // Unlike scope, this refuses a negative number even if BattleType has a name for it.
        addNumbers("board", [](int board) { return board >= 0 && isNamed(BattleType{board}); });
        // Meant for a 0 inside a list or among fields, since check lets only a cell that is 0 as a
        // whole pass.
        addNumbers("itemOrNone", [this](int id) { return id == 0 || sorts.at("item")(std::to_string(id)); });
        addNumbers("portrait", [this](int role) { return content.has(fmt::format("Roles/role{}.png", role)); });
        addNumbers("animatedRole",
                   [this](int role) { return content.has(fmt::format("Prefabs/Roles/role{}.xml", role)); });
        addNumbers("kind", [this](int number) {
            const MyItemType kind{number};
            return isNamed(kind) && (countIsId(kind) || content.has(fmt::format("ItemsIcon/{}.png", kind)));
        });
    }

    void addTextSorts() {
        sorts["any"] = [](const std::string&) { return true; };
        sorts["fraction"] = [](const std::string& value) { return strings::parseFloat(value).has_value(); };
        sorts["dates"] = isDateRange;
        // The added '|' lets the first entry match like the later ones, while a longer name that
        // merely ends in English does not.
        sorts["languageCell"] = [](const std::string& cell) { return strings::contains("|" + cell, "|English="); };
        sorts["text"] = [this](const std::string& key) {
            return content.textKeysByLanguage.at("English").contains(key);
        };
    }

    // Entries whose first field decides the format of the rest. Their faults are reported field by field.
    void addCompoundSorts() {
        // formatOf gets the first number of the entry and the count of its numbers, and returns
        // the format to match the entry against. The test fails only for an entry without numbers;
        // match has already reported the other faults, and failing again would report them twice.
        const auto add = [this](std::string_view name, auto formatOf) {
            sorts[name] = [this, formatOf](const std::string& entry) {
                const std::vector<int> numbers = numbersIn(entry, ',');
                if (!numbers.empty()) match(entry, formatOf(numbers.front(), numbers.size()));
                return !numbers.empty();
            };
        };
        const auto headAndTail = [](std::string format, std::string_view tail, size_t count) {
            // Starts at 1 because the head covers the first field: "n" with the tail ",item" and a
            // count of 3 gives "n,item,item".
            for (size_t i = 1; i < count; ++i) format += tail;
            return format;
        };
        add("amount", [](int kind, size_t) {
            return MyItemType{kind} == MyItemType::Room             ? "kind,room"
                   : MyItemType{kind} == MyItemType::DecorateReward ? "kind,decoration"
                                                                    : "kind,n";
        });
        addIds("conditionKind", {1, 2, 3, 4});
        // With kind 3 the second field must be an existing room. The first field is then already
        // known, so a plain n will do for it.
        add("condition", [](int kind, size_t) { return kind == roomFinishedCondition ? "n,room" : "conditionKind,n"; });
        add("itemBand", [=](int, size_t count) { return headAndTail("n", ",item", count); });
        add("bubbleBand", [=](int, size_t count) { return headAndTail("fraction", ",chance", count); });
        // firstSeparator does not know '_', so the pair is split here: "2_0.5" is checked as the
        // state 2 and the fraction 0.5. It returns true because matchFields reports the faults
        // itself.
        sorts["chance"] = [this](const std::string& pair) {
            matchFields(pair, "state_fraction", '_');
            return true;
        };
    }

    Inspection& inspection;
    const PackedContent& content;
    // Looked up with at, which throws for a word that was never added, so a misspelt format does
    // not pass unnoticed.
    std::map<std::string_view, Test, std::less<>> sorts;
    Place place;
    std::string column;
};

// The formats of the two columns that depend on another cell of their row.
std::string_view prizeFormat(const cfg_wishingReward& pool) {
    switch (pool.rewardType) {
        case WishingRewardType::ItemType: return "!kind:n:n|...";
        case WishingRewardType::Product: return "!item:n:n|...";
        case WishingRewardType::Room: return "!room:n:n|...";
        // This cell holds a single BattleType number instead of a list of prizes.
        case WishingRewardType::Decorate: return "!scope";
        default: return "!line:n:n|...";
    }
}

std::string_view prizeFormat(const cfg_goldblack_exchange& offer) {
    return offer.isProduct == 1 ? "!item" : "!kind";
}

template <class Row>
void checkPrizes(const Inspection& inspection, CellChecker& checker, const std::string& column) {
    for (const SourceRow& row : inspection.sourceRows(nameOf<Row>())) {
        // The cast relies on TableReader, which files each record under the name of the row type
        // it was created as.
        checker.check(row, column, prizeFormat(*static_cast<const Row*>(row.record.get())));
    }
}

}  // namespace

void checkReferences(Inspection& inspection) {
    CellChecker checker(inspection);
    for (const auto& [rowType, columns, format] : columnFormats()) {
        for (const std::string& column : strings::words(columns)) {
            for (const SourceRow& row : inspection.sourceRows(rowType)) checker.check(row, column, format);
        }
    }
    checkPrizes<cfg_wishingReward>(inspection, checker, "rewardList");
    checkPrizes<cfg_goldblack_exchange>(inspection, checker, "exchangeId");
}

}  // namespace Check
