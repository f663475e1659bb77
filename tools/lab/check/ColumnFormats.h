#pragma once

#include <span>
#include <string_view>

namespace Check {

// What the cells of some columns hold. A format is made of these:
//
//   item             one thing of a sort that References.cpp knows; `n` is any integer
//   item,n?          fields joined by ",", ":" or "|"; those with a "?" may be left out
//   item,n|...       any number of entries
//   Roles/role{}.png a file whose name holds the cell
//
// A cell that is absent, empty or 0 names nothing, which is a fault only when the format starts with "!".
struct ColumnFormat {
    std::string_view rowType;
    // Separated by blanks.
    std::string_view columns;
    std::string_view format;
};

std::span<const ColumnFormat> columnFormats();

}  // namespace Check
