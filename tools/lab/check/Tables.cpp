// Every table is there, has its shape, and holds only cells that its row type takes.

#include <nlohmann/json.hpp>

#include "config/TableList.h"
#include "config/cf_const.h"
#include "config/labels/UserLabelConfigLoader.h"
#include "config/rows/AllRows.h"
#include "lab/check/Inspection.h"

namespace Check {

namespace {

// Keyed is an object of rows by key, List an array of rows, and OneRecord an object that is itself
// the only row.
enum class Shape { Keyed, List, OneRecord };

// Carries what the reader needs to know of a row type without being a template itself: the name to
// file rows under, the schema of the columns and a way to create a row.
struct TableKind {
    std::string name;
    Shape shape;
    std::string_view rowType;
    const Schema* schema;
    std::shared_ptr<void> (*makeRow)();
};

template <class Row>
TableKind kind(std::string name, Shape shape) {
    // A shared_ptr<void> made from a Row pointer remembers to delete a Row, so records of
    // different types can share one list.
    return {std::move(name), shape, nameOf<Row>(), &Schema::of<Row>(), [] { return std::shared_ptr<void>(new Row()); }};
}

constexpr std::string_view boardItemsPrefix = "cfbt_product_";

// The macros turn each entry of CONFIG_TABLES into a table named like its row type. A table whose
// file name differs from its row type, such as cfbt_product_battle, has to be written out here.
std::vector<TableKind> neededTables() {
#define KEYED(Row, ...) kind<Row>(#Row, Shape::Keyed),
#define LIST(Row, ...) kind<Row>(#Row, Shape::List),
    return {kind<cf_const>("cf_const", Shape::OneRecord),
            kind<Velmo::UserLabel::UserGroupConfig>("UserGroupConfig", Shape::OneRecord),
            kind<NotificationCfg>("cfbt_notification", Shape::List),
            kind<NotificationMessageCfg>("cfbt_notificationMessage", Shape::List),
            kind<cfbt_product>("cfbt_product_battle", Shape::Keyed),
            kind<cfbt_product>("cfbt_productOverride_goldBlack", Shape::Keyed),
            kind<cfbt_product>("cfbt_productOverride_tower", Shape::Keyed),
            kind<cfbt_productCreator>("cfbt_productCreatorOverride_goldBlack", Shape::Keyed),
            kind<cfbt_productCreator>("cfbt_productCreatorOverride_tower", Shape::Keyed),
            CONFIG_TABLES(KEYED, LIST)};
#undef KEYED
#undef LIST
}

class TableReader {
public:
    // Keeps references only, so the table kind and the file name must outlive the reader.
    TableReader(Inspection& inspection, const TableKind& table, const std::string& file)
        : inspection(inspection), table(table), file(file) {}

    void read(const std::string& text) {
        // With exceptions turned off, broken JSON gives a discarded value, which is neither array
        // nor object, so the shape test below reports it.
        const auto rows = Json::parse(text, nullptr, false);
        const bool isList = table.shape == Shape::List;
        if (isList ? !rows.is_array() : !rows.is_object()) {
            return inspection.report(file + ".json", isList ? "it is not a JSON array" : "it is not a JSON object");
        }
        if (table.shape == Shape::OneRecord) return readRow("", rows);

        int position = 0;
        // Rows of a list are labelled by position from 1, the others by their key.
        for (const auto& row : rows.items()) readRow(isList ? std::to_string(++position) : row.key(), row.value());
    }

private:
    void readRow(const std::string& label, const Json& cells) {
        const Place place{file, label};
        if (!cells.is_object()) return inspection.report(file + ".json", "row " + label + " is not a JSON object");

        const std::shared_ptr<void> record = table.makeRow();
        // Gathers only the cells that could be read, so that later checks don't trip over a value
        // already reported here.
        const auto soundCells = std::make_shared<Json>(Json::object());
        for (const auto& cell : cells.items()) {
            if (readCell(place, cell.key(), cell.value(), record.get())) (*soundCells)[cell.key()] = cell.value();
        }
        if (table.shape == Shape::Keyed) checkKey(place, cells);

        // A file in a folder differs from the bare table name, so it counts as a variant, as does
        // an override such as cfbt_productOverride_tower. checkWishingRules uses this to find the
        // main cf_const.
        const bool isVariant = file != table.name || strings::contains(file, "Override_");
        // Filed by row type and not by file, so the rows of all cfbt_product tables end up in one
        // list.
        inspection.rowsByType[std::string(table.rowType)].push_back({place, soundCells, record, isVariant});
    }

    // Each failure ends in the catch below, so one bad cell costs a report and the rest of the row
    // is still read.
    bool readCell(const Place& place, const std::string& column, const Json& cell, void* record) {
        try {
            const FieldInfo* field = table.schema->find(column);
            if (!field) checked::fail("there is no such column");
            if (field->is<bool>() && !cell.is_boolean()) checked::fail("it must be true or false");
            if (field->is<std::string>() && !cell.is_string()) checked::fail("it must be a text");

            // Must exist before the read, during which the unknown names are gathered. By the time
            // one is found the record already has the value, but the cell is still left out of the
            // sound ones.
            const Schema::UnknownMembers unknown;
            field->type->read(cell, field->in(record));
            if (!unknown.names.empty()) checked::fail("there is no member " + unknown.names.front());
            return true;
        } catch (const std::exception& problem) {
            inspection.report(place, column, problem.what());
            return false;
        }
    }

    // The first of these columns that a row type has repeats the row's key.
    void checkKey(const Place& place, const Json& cells) {
        const std::optional<int> key = strings::parseInt(place.row);
        if (!key) return inspection.report(file + ".json", "the key " + place.row + " is not a number");
        for (const char* column : {"id", "ID", "decorateID", "activityId", "type"}) {
            // The search ends at the first column that the schema has, whether or not its value
            // fits, so the order of the names matters. A row without that cell is compared as 0.
            if (!table.schema->find(column)) continue;
            return inspection.expect(cells.value(column, Json(0)) == *key, place, column,
                                     "it must equal the row's key");
        }
    }

    Inspection& inspection;
    const TableKind& table;
    const std::string& file;
};

std::optional<TableKind> kindOf(const std::string& name, const std::vector<TableKind>& needed) {
    // The listed names go first: cfbt_product_battle also starts with the prefix, but is found
    // here. Other names with the prefix need a BattleType name after it.
    if (const TableKind* found = findBy(needed, &TableKind::name, name)) return *found;
    if (name.starts_with(boardItemsPrefix) && parseEnum<BattleType>(name.substr(boardItemsPrefix.size()))) {
        return kind<cfbt_product>(name, Shape::Keyed);
    }
    return std::nullopt;
}

}  // namespace

void readTables(Inspection& inspection) {
    const std::vector<TableKind> needed = neededTables();
    for (const TableKind& table : needed) {
        // Makes an entry even for a table that is missing, so that its row type is known with an
        // empty list.
        inspection.rowsByType.try_emplace(std::string(table.rowType));
        if (!inspection.content.tables.contains(table.name)) inspection.report(table.name + ".json", "it is missing");
    }
    for (const auto& [file, text] : inspection.content.tables) {
        // Only the last part of the path decides the kind, so a file in a folder is read like the
        // main table of that name.
        if (const auto table = kindOf(strings::split(file, '/').back(), needed)) {
            TableReader(inspection, *table, file).read(text);
        } else {
            inspection.report(file + ".json", "the game loads no table of this name");
        }
    }
}

}  // namespace Check
