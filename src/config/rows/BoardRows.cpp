/*
 * Finds a map cell by column, 0 to 6, without copying; the view lasts as long as the row's text.
 */
#include "config/rows/BoardRows.h"

std::string_view cfbt_map::cell(int column) const {
    const std::array cells{&col0, &col1, &col2, &col3, &col4, &col5, &col6};
    return column >= 0 && column < std::ssize(cells) ? std::string_view(*cells[column]) : std::string_view();
}
