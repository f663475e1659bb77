/*
 * Works out from a board's configuration which image files it uses, and fetches single files.
 * Cells of numbers become lines, `addLines` and `productsOf` turn lines into item ids, and
 * `iconNames` makes file names from each line and id. `neededProducts` also reads the player's
 * data, while `listedProducts` goes by the row alone.
 */
#include "board/predownload/BoardFiles.h"

#include "assets/download/FileIO.h"
#include "assets/textures/TextureLoadManager.h"
#include "assets/textures/TextureLoader.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Products.h"

namespace BoardFiles {

namespace {

std::vector<int> productsOf(const cfbt_productLine& line) {
    std::vector<int> ids;
    for (const std::string& text : strings::split(line.products, '|')) {
        if (const std::optional<int> id = strings::parseInt(text)) {
            ids.push_back(*id);
        } else {
            Log::error("no this productId: {}", text);
        }
    }
    return ids;
}

// Adds the lines that the map doesn't hold yet. The first entry for a line stays; a repeat or an
// unknown number is only logged. With `withCards` false, lines marked as gold-black are left out.
void addLines(ProductsByLine& lines, const std::vector<int>& numbers, bool withCards) {
    for (const int number : numbers) {
        const cfbt_productLine* line = DataCfg::cfbt_productLines().find(number);
        if (!line) {
            Log::error("loadLines no this line find: {}", number);
        } else if (lines.contains(number)) {
            Log::error("loadLines repeat line: {}", number);
        } else if (withCards || line->isGoldBlack != 1) {
            lines.set(number, productsOf(*line));
        }
    }
}

}  // namespace

std::vector<int> numbersIn(const std::string& cell) {
    std::vector<int> numbers;
    for (const std::string& text : strings::split(cell, '|')) {
        if (const std::optional<int> number = strings::parseInt(text)) numbers.push_back(*number);
    }
    return numbers;
}

ProductsByLine listedProducts(const cfbt_battleArea& board) {
    ProductsByLine lines;
    addLines(lines, numbersIn(board.resLines), true);
    return lines;
}

ProductsByLine neededProducts(const cfbt_battleArea& board) {
    ProductsByLine lines;
    // An empty `resLines` means that there are no items to fetch, even if `resGoldBlackLines` has
    // entries.
    if (board.resLines.empty()) return lines;

    const std::vector<int>* creators = DB::Products().GoldBlackCreators.find(board.battleType);
    if (board.battlePropertyType != BattlePropertyType::GoldBlack || !creators) {
        addLines(lines, numbersIn(board.resLines), false);
        return lines;
    }
    // The generators go in first, as the sole item of their line. If `addLines` then meets the
    // same line, it keeps this entry, so the rest of that line isn't fetched.
    for (const int creatorId : *creators) {
        if (const cfbt_product* creator = DataCfg::GetProduct(creatorId))
            lines.set(creator->productLineID, {creatorId});
    }
    addLines(lines, DB::Products().getCreateLines(board.battleType), false);
    addLines(lines, numbersIn(board.resGoldBlackLines), false);
    return lines;
}

std::vector<std::string> iconNames(const ProductsByLine& lines) {
    std::vector<std::string> names;
    for (const auto& [line, ids] : lines) {
        for (const int id : ids) names.push_back(TextureLoader::productIconName(line, id));
    }
    return names;
}

std::vector<std::string> sceneryNames(BattleType battleType) {
    std::vector<std::string> names;
    if (battleType == BattleType::battle) return names;
    // Type 7, for example, gives the names built from `bg7`, `map7` and `icon7`.
    for (const char* kind : {"bg", "map", "icon"}) {
        names.push_back(TextureLoader::battleSpriteName(kind + std::to_string(static_cast<int>(battleType))));
    }
    return names;
}

// For a file that is already there, `done` runs before this returns, so a caller that counts its
// requests must set the count beforehand.
void fetch(const std::string& path, Callback<bool> done) {
    if (FileIO::IsHaveFile(path)) return done(true);
    TextureLoadManager::ins().Load(
        path, [done](const std::string&, bool success, const TexturePtr&) { done(success); }, {}, false);
}

}  // namespace BoardFiles
