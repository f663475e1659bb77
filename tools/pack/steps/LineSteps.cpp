/*
 * Expands each file of content/lines into table rows, texts and icon pictures. The constructor of
 * LineSource reads the line's attributes and items and checks them; gather() then adds the line's
 * own row, each item by level, and last the card lines that mirror the items. Ids are reckoned
 * from the line's attributes, so the rows of different tables refer to each other by the same
 * arithmetic.
 */
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "pack/Content.h"
#include "pack/steps/Steps.h"

namespace Pack {

namespace {

constexpr float iconSize = 100;
// An item is worth a little more than the two it is made of, so that merging always pays.
constexpr double priceGrowth = 2.07;
// Gems buy high items at a discount.
constexpr double gemCostGrowth = 1.7;

// Copies attributes to the columns of the same name.
void copyColumns(pugi::xml_node element, Json& row, const std::set<std::string_view>& except = {}) {
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name(), text = attribute.value();
        if (except.contains(name)) continue;
        int number = 0;
        const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
        // The whole text has to be a number that fits an int: "12" becomes a number, "12|13" stays
        // text. "materials" is text even when it holds a single number, so the column keeps one
        // type.
        const bool isNumber = error == std::errc() && end == text.end() && name != "materials";
        row[name] = isNumber ? Json(number) : Json(text);
    }
}

std::string productTableOf(int board) {
    constexpr int anyGoldBlack = -4;
    if (board == 0) return "cfbt_product_battle";
    if (board == anyGoldBlack) return "cfbt_product_goldBlack";
    // Board 201 gives "cfbt_product_tower201", board 3 gives "cfbt_product_battleCopy3".
    return fmt::format("cfbt_product_{}{}", board > 200 ? "tower" : "battleCopy", board);
}

// One file of content/lines/: a merge line with its items, their generators, texts and icons.
class LineSource {
public:
    LineSource(Content& content, SourceFile file)
        : content(content), source(std::move(file)), sheet(source, content.sharedDefinitions) {
        for (pugi::xml_node item : line.children("item")) items.push_back(item);
        // A missing id reads as 0, so it is refused here too.
        if (lineId <= 0 || items.empty()) throw ContentError(source.origin(line), "a line needs an id and items");
    }

    void gather() {
        Json row = lineRow(lineId, firstId, board);
        // The four attributes left out steer this class and are no columns; the board is already
        // in the row as "battleType".
        copyColumns(line, row, {"board", "scope", "worth", "first"});
        addRow("cfbt_productLine", std::move(row), line);
        addTexts(line, "name", lineNameKey());
        for (int level = 1; level <= length(); ++level) addItem(level);
        for (pugi::xml_node cards : line.children("cards")) addCards(cards);
    }

private:
    int length() const { return static_cast<int>(items.size()); }
    // Levels count from 1, so level 1 has the first id itself.
    int idAt(int level) const { return firstId + level - 1; }
    std::string lineNameKey() const { return fmt::format("LineName{}", lineId); }
    std::string nameKey(int level) const { return fmt::format("ItemName{}", idAt(level)); }
    std::string descKey(int level) const { return fmt::format("ItemDesc{}", idAt(level)); }

    Json lineRow(int id, int firstProduct, int battleType) const {
        std::vector<int> products;
        // Three items from product 101 on give "101|102|103". The ids have to run without gaps, as
        // idAt and addCards count on it.
        for (int index = 0; index < length(); ++index) products.push_back(firstProduct + index);
        return {{"id", id},
                {"battleType", battleType},
                {"name", lineNameKey()},
                {"sort", id},
                {"products", fmt::format("{}", fmt::join(products, "|"))}};
    }

    Json productRow(int id, int ofLine, int level) const {
        const double worth = line.attribute("worth").as_double();
        // A worth of 10 at level 3 sells for 10 * 2.07^2 = 42.849, rounded to 43, and costs 10 *
        // 1.7^2 = 28.9, rounded to 29, to uncover. The cost starts from 1 at least, so an item
        // without worth still has one.
        return {{"id", id},
                {"productLineID", ofLine},
                {"battleType", scope},
                {"level", level},
                {"name", nameKey(level)},
                {"desc", descKey(level)},
                {"sellPrice", std::lround(worth * std::pow(priceGrowth, level - 1))},
                {"uncoverCost", std::lround(std::max(worth, 1.0) * std::pow(gemCostGrowth, level - 1))}};
    }

    void addItem(int level) {
        const pugi::xml_node item = items[level - 1];
        const int id = idAt(level);
        Json row = productRow(id, lineId, level);
        // A generator's row shares its item's id, so "creatorIDs" is the item's own id. An item
        // without one names the nearest higher item that has a generator, if there is one.
        if (const pugi::xml_node generator = item.child("generator")) {
            Json generatorRow{{"id", id}};
            copyColumns(generator, generatorRow);
            addRow("cfbt_productCreator", std::move(generatorRow), generator);
            row["creatorIDs"] = std::to_string(id);
        } else if (const int future = firstGeneratorAbove(level)) {
            row["willCreatorIDs"] = std::to_string(future);
        }
        // Copied after the reckoned columns, so an attribute such as sellPrice on the item
        // replaces the value from productRow.
        copyColumns(item, row);
        addRow(productTableOf(board), std::move(row), item);
        addTexts(item, "name", nameKey(level));
        addTexts(item, "desc", descKey(level));
        addIcon(required(item, "icon"), id);
    }

    int firstGeneratorAbove(int level) const {
        for (int higher = level + 1; higher <= length(); ++higher) {
            if (items[higher - 1].child("generator")) return idAt(higher);
        }
        // Zero means that no higher item generates, and the caller then leaves the column out.
        return 0;
    }

    // A collector's card of one quality for every item. Cards borrow their item's texts and icon.
    void addCards(pugi::xml_node cards) {
        const int cardLine = cards.attribute("line").as_int();
        Json row = lineRow(cardLine, cardLine + 1, scope);
        row["isGoldBlack"] = 1;
        addRow("cfbt_productLine", std::move(row), cards);
        for (int level = 1; level <= length(); ++level) {
            // Cards go to the table of the line's scope, which may be another than the table of
            // its items. productRow gives them the name and desc keys of the item at the same
            // level.
            addRow(productTableOf(scope), productRow(cardLine + level, cardLine, level), cards);
            // The score doubles with each level: 5 at level 1 is 5 << 2 = 20 at level 3.
            // "whriteProductId" leads from the card back to its item.
            addRow("cfbt_productGoldBlack",
                   {{"id", cardLine + level},
                    {"battleType", scope},
                    {"quality", cards.attribute("quality").as_int()},
                    {"goldBlackScore", cards.attribute("score").as_int() << (level - 1)},
                    {"whriteProductId", idAt(level)},
                    {"whriteLine", lineId}},
                   cards);
        }
    }

    void addIcon(pugi::xml_node icon, int id) {
        const Origin origin = source.origin(icon);
        // Only the children of the icon element are drawn, in a group that puts the shadow filter
        // on them as a whole.
        const std::string shaded = fmt::format("<g filter=\"url(#item-shadow)\">{}</g>", innerXml(icon));
        content.addPicture({.name = fmt::format("ProductIcon/{}/{}", lineId, id),
                            .origin = origin,
                            .width = iconSize,
                            .height = iconSize,
                            .density = 1,
                            .body = sheet.body(shaded, origin)});
    }

    void addTexts(pugi::xml_node parent, const char* tag, const std::string& key) {
        const pugi::xml_node texts = required(parent, tag);
        const Origin origin = source.origin(texts);
        // Each attribute is one language: en="Sword" adds "Sword" under the key for "en".
        for (const pugi::xml_attribute text : texts.attributes())
            content.addText(text.name(), key, text.value(), origin);
    }

    void addRow(const std::string& table, Json row, pugi::xml_node from) {
        Json rows;
        // The key is read before the row is moved away. The id has to be a number, since dump
        // would put quotes around a string and they would become part of the key.
        const std::string key = row["id"].dump();
        rows[key] = std::move(row);
        content.addRows(table, std::move(rows), source.origin(from));
    }

    pugi::xml_node required(pugi::xml_node parent, const char* tag) const {
        if (const pugi::xml_node child = parent.child(tag)) return child;
        throw ContentError(source.origin(parent), fmt::format("<{}> needs a <{}>", parent.name(), tag));
    }

    // Members are initialised in the order in which they stand here: the sheet and the line need
    // the source, firstId needs lineId, and scope needs board. Moving one above what it needs
    // would read a value not yet set.
    Content& content;
    const XmlSource source;
    const Sheet sheet;
    const pugi::xml_node line = source.root();
    const int lineId = line.attribute("id").as_int();
    const int firstId = line.attribute("first").as_int(lineId + 1);
    const int board = line.attribute("board").as_int();
    // A line without a scope of its own takes its board's number.
    const int scope = line.attribute("scope").as_int(board);
    std::vector<pugi::xml_node> items;
};

}  // namespace

void gatherLines(Content& content) {
    content.forEachFile("lines", ".xml", [&](SourceFile file) { LineSource(content, std::move(file)).gather(); });
}

}  // namespace Pack
