/*
 * Collects faults as lines of text, in the order they are found, and gives the rule checks their
 * shared lookups of rows and numbers.
 */
#include "lab/check/Inspection.h"

#include <algorithm>

namespace Check {

void Inspection::report(const Place& place, std::string_view column, std::string_view problem) {
    const std::string row = place.row.empty() ? "" : "row " + place.row + ", ";
    report(place.table + ".json", fmt::format("{}column {}: {}", row, column, problem));
}

void Inspection::report(std::string_view file, std::string_view problem) {
    problems.push_back(fmt::format("{}: {}", file, problem));
}

const cf_const* constantsOf(const Inspection& inspection) {
    for (const SourceRow& table : inspection.sourceRows("cf_const")) {
        if (!table.isVariant) return static_cast<const cf_const*>(table.record.get());
    }
    return nullptr;
}

void Inspection::expectFile(const std::string& file, const Place& place, std::string_view column) {
    expect(content.has(file), place, column, "there is no " + file);
}

// Fails rather than give an empty list, so a misspelt type cannot pass for a table without rows.
const std::vector<SourceRow>& Inspection::sourceRows(std::string_view rowType) const {
    const auto found = rowsByType.find(rowType);
    if (found == rowsByType.end()) checked::fail(fmt::format("no table has rows of the type {}", rowType));
    return found->second;
}

// Every part keeps its position: "5|x|7" gives 5, 0, 7. An empty cell gives no numbers rather than
// one 0.
std::vector<int> numbersIn(std::string_view cell, char separator) {
    std::vector<int> numbers;
    if (cell.empty()) return numbers;
    for (const std::string& part : strings::split(cell, separator))
        numbers.push_back(strings::parseInt(part).value_or(0));
    return numbers;
}

// Sorts its own copy and counts `first` up along it: 3, 1, 2 from 1 holds, 1, 1, 2 fails at the
// second 1, and an empty list holds.
bool isGaplessFrom(int first, std::vector<int> numbers) {
    std::ranges::sort(numbers);
    return std::ranges::all_of(numbers, [&](int number) { return number == first++; });
}

}  // namespace Check
