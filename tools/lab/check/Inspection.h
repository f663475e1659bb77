#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lab/check/PackedContent.h"
#include "platform/core/Fields.h"
#include "platform/core/TypeName.h"

struct cf_const;

namespace Check {

// Where a row stands: under its key, or at its position in a list, counted from 1.
struct Place {
    std::string table;
    std::string row;
};

// A row that was read without fault.
struct SourceRow {
    Place place;
    std::shared_ptr<const Json> cells;
    std::shared_ptr<const void> record;
    // It stands in for another row, for a user group or on some kind of board.
    bool isVariant = false;
};

template <class Row>
struct Placed : Row {
    Placed(const Row& row, Place place) : Row(row), place(std::move(place)) {}

    Place place;
};

// One check of the content: the rows read so far, and the problems found.
class Inspection {
public:
    explicit Inspection(const PackedContent& content) : content(content) {}

    void report(const Place& place, std::string_view column, std::string_view problem);
    // For a fault that is in no single cell.
    void report(std::string_view file, std::string_view problem);
    void expect(bool holds, const Place& place, std::string_view column, std::string_view rule) {
        if (!holds) report(place, column, rule);
    }
    void expectFile(const std::string& file, const Place& place, std::string_view column);

    // The rows of all tables of one row type, variants too.
    const std::vector<SourceRow>& sourceRows(std::string_view rowType) const;
    // The plain rows as the game sees them.
    template <class Row>
    std::vector<Placed<Row>> rows() const {
        std::vector<Placed<Row>> result;
        for (const SourceRow& row : sourceRows(nameOf<Row>())) {
            if (!row.isVariant) result.emplace_back(*static_cast<const Row*>(row.record.get()), row.place);
        }
        return result;
    }

    const PackedContent& content;
    std::map<std::string, std::vector<SourceRow>, std::less<>> rowsByType;
    std::vector<std::string> problems;
};

// The steps of a check. The first fills the rows that the others read.
void readTables(Inspection& inspection);
void checkReferences(Inspection& inspection);
void checkItemRules(Inspection& inspection);
void checkBoardRules(Inspection& inspection);
void checkProgressRules(Inspection& inspection);
void checkChanceRules(Inspection& inspection);
void checkWishingRules(Inspection& inspection);
void checkTaskRules(Inspection& inspection);
void checkTowerRules(Inspection& inspection);
void checkTemplates(Inspection& inspection);

// The constants as the game sees them, or null when they could not be read.
const cf_const* constantsOf(const Inspection& inspection);
// The numbers of a cell. A part that is none counts as 0: the check of references reports it.
std::vector<int> numbersIn(std::string_view cell, char separator = '|');
// Whether the numbers, in any order, are `first`, `first + 1` and so on.
bool isGaplessFrom(int first, std::vector<int> numbers);

// Null when no row has that value in the column.
template <class Row, class Column, class Value>
const Row* findBy(const std::vector<Row>& rows, Column column, const Value& value) {
    const auto found = std::ranges::find(rows, value, column);
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace Check
