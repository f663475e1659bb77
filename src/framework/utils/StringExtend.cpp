/*
 * Splits text into one list of ints or into a grid, using the `GUtils` splitters.
 */
#include "framework/utils/StringExtend.h"

#include "framework/utils/GUtils.h"
#include "platform/core/Log.h"

std::vector<int> StringExtend::ToInt(std::string_view da, char one) {
    return GUtils::strSplit2Int(da, one);
}

std::vector<std::vector<int>> StringExtend::ToInt(std::string_view da, int col, char one, char two) {
    std::vector<std::vector<int>> grid;
    for (const std::string& text : GUtils::SplitStringToStringList(da, one)) {
        std::vector<int>& row = grid.emplace_back(ToInt(text, two));
        if (std::ssize(row) < col) Log::error("\"{}\" has a row of fewer than {} values", da, col);
        // Makes every row `col` wide: with 2 columns, a row of 3 alone becomes 3, 0, and further
        // values are cut.
        row.resize(std::max(col, 0));
    }
    return grid;
}
