// What the game takes for granted about items, lines and generators.

#include "config/GlobalData.h"

#include <algorithm>
#include "config/rows/ProductRows.h"
#include "lab/check/Inspection.h"

namespace Check {

namespace {

using Item = Placed<cfbt_product>;
using Line = Placed<cfbt_productLine>;

// Used to round an item's id down to a multiple of 20, which lineFoundFor tries as a line's id.
constexpr int lineIdStep = 20;
constexpr size_t mostGeneratorsOfAnItem = 2;

std::string itemTableOf(BattleType board) {
    return "cfbt_product_" + enumName(board);
}

// Walks the ids of a line from bottom to top. For the cell "41|42|43" the item 43 is at position
// 2, so its id must be 41 + 2 and its level 3. Ids with no item are skipped here.
void checkLine(Inspection& inspection, const Line& line, const std::vector<Item>& items) {
    const std::vector<int> ids = numbersIn(line.products);
    // The last id decides for the whole line: when its item has creatorIDs, each item below needs
    // creatorIDs or willCreatorIDs. `top` is null for an empty cell or an unknown last id, and
    // then this rule is off.
    const Item* top = ids.empty() ? nullptr : findBy(items, &Item::id, ids.back());
    const bool endsInGenerator = top && !top->creatorIDs.empty();

    for (int position = 0; position < std::ssize(ids); ++position) {
        const Item* item = findBy(items, &Item::id, ids[position]);
        if (!item) continue;
        inspection.expect(item->id == ids.front() + position, line.place, "products", "ids must rise by 1");
        inspection.expect(item->productLineID == line.id, line.place, "products",
                          fmt::format("the item {} belongs to another line", item->id));
        inspection.expect(item->level == position + 1, item->place, "level", "it must be the item's place in its line");
        inspection.expect(!endsInGenerator || !item->creatorIDs.empty() || !item->willCreatorIDs.empty(), item->place,
                          "willCreatorIDs", "it must be set below a generator");
    }
}

// An item that has not been loaded is looked for in the table of the first line that these steps give.
const Line* lineFoundFor(const Item& item, const std::vector<Line>& lines) {
    // For item 47 the ids tried are 47, then 47 / 20 * 20 = 40, then its productLineID. The order
    // matters, as the first line that exists wins even if the item belongs to another.
    for (const int id : {item.id, item.id / lineIdStep * lineIdStep, item.productLineID}) {
        if (const Line* line = findBy(lines, &Line::id, id)) return line;
    }
    return nullptr;
}

void checkItem(Inspection& inspection, const Item& item, const std::vector<Line>& lines) {
    const std::vector<int> generators = numbersIn(item.creatorIDs);
    inspection.expect(generators.size() <= mostGeneratorsOfAnItem, item.place, "creatorIDs",
                      "there may be two at most");
    inspection.expect(generators.empty() || generators.front() == item.id, item.place, "creatorIDs",
                      "the first must be the item's own id");
    inspection.expect(!item.canIsOrderProduct() || item.sellPrice > 0, item.place, "sellPrice",
                      "an item that can be ordered needs a price");

    const Line* line = findBy(lines, &Line::id, item.productLineID);
    // The checks below need this line, both for its products and because lineFoundFor tries
    // productLineID last: once that line is known to exist, its result is never null.
    if (!line) return;
    inspection.expect(std::ranges::count(numbersIn(line->products), item.id) == 1, item.place, "productLineID",
                      "that line must list the item once");
    const int drawnLine = line->lineOriginal > 0 ? line->lineOriginal : line->id;
    // A gold-black card shows the picture of its plain twin.
    if (line->isGoldBlack != 1)
        inspection.expectFile(fmt::format("ProductIcon/{}/{}.png", drawnLine, item.id), item.place, "id");

    const std::string searched = itemTableOf(lineFoundFor(item, lines)->battleType);
    // Items of the main table pass whatever their line's board is. An item of another board's
    // table passes only when the line found first belongs to that same board.
    inspection.expect(item.place.table == itemTableOf(BattleType::battle) || item.place.table == searched, item.place,
                      "id", "the game would look for this item in " + searched);
}

void checkGenerator(Inspection& inspection, const Placed<cfbt_productCreator>& generator) {
    using enum ProductCreatorType;
    const auto needs = [&](int value, std::string_view column) {
        inspection.expect(value >= 1, generator.place, column, "it must be at least 1");
    };
    inspection.expect(isNamed(generator.type), generator.place, "type", "there is no such kind of generator");
    needs(generator.storageCount, "storageCount");
    needs(generator.clickPopCount, "clickPopCount");
    needs(generator.speedupCost, "speedupCost");
    const bool isChest = generator.type == Box || generator.type == BoxCreator || generator.type == BoxGoldBlack;
    // Chests are done here: createCD and createCount are demanded only of the other kinds.
    if (isChest) return;
    needs(generator.createCD, "createCD");
    needs(generator.createCount, "createCount");
}

void checkFixedItems(Inspection& inspection, const std::vector<Item>& items) {
    const std::string mainTable = itemTableOf(BattleType::battle);
    const auto props = inspection.rows<cfbt_productProp>();
    // Gives the item only if it stands in the main table; one found elsewhere is reported like a
    // missing one. A null result tells callers that the fault is already listed.
    const auto fixed = [&](int id) {
        const Item* item = findBy(items, &Item::id, id);
        if (item && item->place.table == mainTable) return item;
        inspection.report(mainTable + ".json", fmt::format("the game needs the item {} here", id));
        return static_cast<const Item*>(nullptr);
    };
    const auto fixedProp = [&](int id, ProductPropType type) {
        const Item* item = fixed(id);
        const auto* prop = item ? findBy(props, &cfbt_productProp::id, item->propId) : nullptr;
        // A null item was reported by `fixed`, so only an item with no prop or a prop of the wrong
        // type is reported here.
        if (item && (!prop || prop->type != type)) {
            inspection.report(item->place, "propId", fmt::format("it must be a prop of the kind {}", type));
        }
    };

    for (const int id : {GlobalData::GOLD_1, GlobalData::GOLD_2}) {
        if (const Item* gold = fixed(id))
            inspection.expect(!gold->itemReward.empty(), gold->place, "itemReward", "it must give gold");
    }
    fixed(GlobalData::GOLD_BOX_1);
    fixedProp(GlobalData::PRODUCT_DOOR, ProductPropType::Door);
    fixedProp(GlobalData::PRODUCT_MAGICBALL, ProductPropType::MergeAll);
    for (const char* boxCover : {"ProductIcon/9/900001.png", "ProductIcon/9/900002.png"}) {
        if (!inspection.content.has(boxCover)) inspection.report("art", fmt::format("there is no {}", boxCover));
    }
}

}  // namespace

void checkItemRules(Inspection& inspection) {
    const auto items = inspection.rows<cfbt_product>();
    const auto lines = inspection.rows<cfbt_productLine>();
    for (const Line& line : lines) checkLine(inspection, line, items);
    for (const Item& item : items) {
        // findBy gives the first row with the id, and `item` is itself in the list, so `first` is
        // never null. Comparing addresses tells copies apart: the first row passes, each later one
        // is reported with the first one's table.
        const Item* first = findBy(items, &Item::id, item.id);
        inspection.expect(first == &item, item.place, "id", "it is in " + first->place.table + " too");
        checkItem(inspection, item, lines);
    }
    for (const auto& generator : inspection.rows<cfbt_productCreator>()) checkGenerator(inspection, generator);
    checkFixedItems(inspection, items);
}

}  // namespace Check
