#pragma once

#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/OrderedMap.h"

enum class BattleType : int;
struct cfbt_battleArea;

// Which downloadable files a board shows.
namespace BoardFiles {

using ProductsByLine = OrderedMap<int, std::vector<int>>;

// The ids in a cell such as "3|5|8"; what is no number is passed over.
std::vector<int> numbersIn(const std::string& cell);

// The items of the lines that the board's row lists.
ProductsByLine listedProducts(const cfbt_battleArea& board);
// The same, but a gold-black board goes by the generators that the player has, and cards need no icons.
ProductsByLine neededProducts(const cfbt_battleArea& board);
std::vector<std::string> iconNames(const ProductsByLine& lines);
// Background, map and icon of a side board; nothing for the main board.
std::vector<std::string> sceneryNames(BattleType battleType);

// Brings a file into the image cache without decoding it, and tells whether it is there.
void fetch(const std::string& path, Callback<bool> done);

}  // namespace BoardFiles
