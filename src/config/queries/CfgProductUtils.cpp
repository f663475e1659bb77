/*
 * Answers questions about merge lines by reading the '|' lists in the product, line and creator
 * tables. An item leads to its line through `productLineID`, and its place in the line's list
 * gives its neighbours and fractions. The parsers for born lists return ids or items beside their
 * weights, in parallel vectors that must stay equally long. Nothing is cached, so each call reads
 * the text again.
 */
#include "config/queries/CfgProductUtils.h"

#include "config/DataCfg.h"
#include "config/GlobalData.h"
#include "config/rows/ProductRows.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Lists.h"
#include "platform/core/Log.h"

namespace {

// Line ids are multiples of this, and a line's items follow its id.
constexpr int lineIdStep = 20;
constexpr int highestRareWeight = 10;
// Goes to an entry that holds nothing but an item id.
constexpr int weightOfLoneId = 20;
constexpr int weightOfBrokenEntry = 50;

// An unknown line gives `nullopt`, which keeps it apart from a known line without items.
std::optional<std::vector<int>> itemsOfLine(const cfbt_product& cfg) {
    if (const cfbt_productLine* line = DataCfg::cfbt_productLines().find(cfg.productLineID)) {
        return GUtils::strSplit2Int(line->products, '|');
    }
    Log::error("product: {} no this productLineID:{}", cfg.id, cfg.productLineID);
    return std::nullopt;
}

std::vector<const cfbt_productLine*> linesWhere(auto test) {
    std::vector<const cfbt_productLine*> lines;
    for (const auto& [id, line] : DataCfg::cfbt_productLines()) {
        if (test(line)) lines.push_back(&line);
    }
    return lines;
}

enum class Verdict { Rejected, PlainItem, GeneratorItem };

// An unknown item is rejected. An item whose line does not end in a generator is plain and needs
// no ownership check.
Verdict judgeBirth(int productId, const std::vector<int>& ownedLines) {
    const cfbt_product* cfg = DataCfg::GetProduct(productId);
    if (!cfg) return Verdict::Rejected;
    if (!cfg->lineMaxProductIsCreator()) return Verdict::PlainItem;
    // A box generator passes even when its line is not owned; other generators need their line in
    // `ownedLines`.
    if (cfg->getCreatorType() == ProductCreatorType::BoxCreator || lists::contains(ownedLines, cfg->productLineID)) {
        return Verdict::GeneratorItem;
    }
    Log::debug("have no this creator id：{}", productId);
    return Verdict::Rejected;
}

}  // namespace

// For the line "101|102|103|104", item 102 at level 2 has position 1, so it merges into 103 with
// fractions 2/4 and 3/4. Item 104 at level 4 returns early with both fractions 1 and `mergeId` 0.
// An unknown line gives the defaults.
CfgProductUtils::MergeInfo CfgProductUtils::getMergeInfo(const cfbt_product& cfg) {
    const auto items = itemsOfLine(cfg);
    if (!items) return {};

    // The level, not the position, says where a line ends.
    const int length = static_cast<int>(items->size());
    if (cfg.level == length || length == 1) return {.selfPercent = 1, .mergePercent = 1, .maxLevel = length};

    const int position = static_cast<int>(std::ranges::find(*items, cfg.id) - items->begin());
    // The item is not in its line's own list, so only the length is known.
    if (position == length) return {.maxLevel = length};
    if (position + 1 == length) {
        Log::error("cfbt_product id: {} level error: {} maxLevel: {}", cfg.id, cfg.level, length);
    }
    // The clamp keeps the index in range when the item is last by position but its level says
    // otherwise; `mergeId` is then the item itself.
    return {.mergeId = (*items)[std::min(position + 1, length - 1)],
            .selfPercent = static_cast<float>(position + 1) / static_cast<float>(length),
            .mergePercent = static_cast<float>(position + 2) / static_cast<float>(length),
            .maxLevel = length};
}

// The search starts at index 1, so there is a predecessor to return. The first item, and one
// missing from its line, give 0.
int CfgProductUtils::getSplitId(const cfbt_product& cfg) {
    const std::vector<int> items = getMergeGraph(cfg);
    if (cfg.level == 1) return 0;
    for (size_t i = 1; i < items.size(); ++i) {
        if (items[i] == cfg.id) return items[i - 1];
    }
    return 0;
}

std::vector<int> CfgProductUtils::getMergeGraph(const cfbt_product& cfg) {
    return itemsOfLine(cfg).value_or(std::vector<int>{});
}

// The sort is stable, so lines with equal `sort` keep the order of the table.
std::vector<const cfbt_productLine*> CfgProductUtils::getMergeLinesByType(int tp) {
    auto lines = linesWhere([&](const cfbt_productLine& line) { return line.type == tp; });
    std::ranges::stable_sort(lines, {}, &cfbt_productLine::sort);
    return lines;
}

std::vector<const cfbt_productLine*> CfgProductUtils::GetBattleTypeProductLine(BattleType battleType) {
    return linesWhere([&](const cfbt_productLine& line) { return line.battleType == battleType; });
}

const cfbt_productLine* CfgProductUtils::getProductLineCfg(int productId) {
    const cfbt_product* cfg = DataCfg::GetProduct(productId);
    return cfg ? DataCfg::cfbt_productLines().find(cfg->productLineID) : nullptr;
}

const cfbt_productLine* CfgProductUtils::getProductLineCfgByLines(int productId) {
    const auto& lines = DataCfg::cfbt_productLines();
    if (const auto* line = lines.find(productId)) return line;
    if (const auto* line = lines.find(productId / lineIdStep * lineIdStep)) return line;

    const std::string idText = std::to_string(productId);
    for (const auto& [id, line] : lines) {
        // Whole entries are compared, so 12 does not match an entry 112.
        if (lists::contains(strings::split(line.products, '|'), idText)) return &line;
    }
    return nullptr;
}

// Takes the first number of each entry and drops entries without numbers. An item listed twice is
// returned twice.
std::vector<int> CfgProductUtils::getCreateIds(const cfbt_productCreator& creatorCfg) {
    std::vector<int> ids;
    for (const std::string& entry : GUtils::SplitStringToStringList(creatorCfg.products, '|')) {
        const std::vector<int> numbers = GUtils::strSplit2Int(entry, ',');
        if (!numbers.empty()) ids.push_back(numbers.front());
    }
    return ids;
}

// Goes from the item to its creators, from those to the items they make, and from these to their
// lines. Each line is listed once, in the order first met. Creators of type `Box` add nothing, and
// neither do items that orders cannot ask for.
std::vector<int> CfgProductUtils::getCreateLines(int productId) {
    const cfbt_product* generator = DataCfg::GetProduct(productId);
    if (!generator) return {};

    std::vector<int> lines;
    for (const int creatorId : GUtils::strSplit2Int(generator->creatorIDs, '|')) {
        const cfbt_productCreator* creator = findCreator(creatorId);
        if (!creator || creator->type == ProductCreatorType::Box) continue;
        for (const int madeId : getCreateIds(*creator)) {
            const cfbt_product* made = DataCfg::GetProduct(madeId);
            if (!made) {
                Log::error("isCanCreate no this id:{}", madeId);
            } else if (made->canIsOrderProduct() && !lists::contains(lines, made->productLineID)) {
                lines.push_back(made->productLineID);
            }
        }
    }
    return lines;
}

const cfbt_productCreator* CfgProductUtils::findCreator(int creatorId) {
    const cfbt_productCreator* creator = DataCfg::GetProductCreator(creatorId);
    if (!creator) Log::error("isCanCreate cfbt_productCreators no this id:{}", creatorId);
    return creator;
}

// A broken entry is replaced, not dropped: "301,5|302" gives 301 with weight 5 and `GOLD_1` with
// weight 50. Numbers after the second are ignored.
CfgProductUtils::WeightedIds CfgProductUtils::getCreateProductIds(std::string_view productstr) {
    WeightedIds list;
    for (const std::string& entry : strings::split(productstr, '|')) {
        std::vector<int> numbers = GUtils::strSplit2Int(entry, ',');
        if (numbers.size() < 2) {
            Log::error(" getCreateProductIds is error: {}", productstr);
            numbers = {GlobalData::GOLD_1, weightOfBrokenEntry};
        }
        list.ids.push_back(numbers[0]);
        list.weights.push_back(numbers[1]);
    }
    return list;
}

// "301" alone is read as item 301, open, with weight 20; an entry without any number is skipped. A
// weight of 10 or less sets the last member of the born data.
CfgProductUtils::BornList CfgProductUtils::getCreateProductBornDatas2(std::string_view productstr,
                                                                      const CreatorFilter& creatorIds) {
    BornList list;
    for (const std::string& entry : strings::split(productstr, '|')) {
        std::vector<int> numbers = GUtils::strSplit2Int(entry, ',');
        if (numbers.size() < 3) {
            Log::error("cfbt_productCreator is error tip: '{}', productstr:{}", entry, productstr);
            if (numbers.empty()) continue;
            // Both are appended even to "item,state", whose weight therefore becomes 1.
            numbers.push_back(static_cast<int>(ProductState::Open));
            numbers.push_back(weightOfLoneId);
        }
        const int id = numbers[0];
        const int weight = numbers[2];

        // Without a filter no product is looked up, and `isCreateCreator` stays false.
        const Verdict verdict = creatorIds ? judgeBirth(id, *creatorIds) : Verdict::PlainItem;
        if (verdict == Verdict::Rejected) continue;
        if (verdict == Verdict::GeneratorItem) list.isCreateCreator = true;
        list.datas.push_back({id, static_cast<ProductState>(numbers[1]), weight <= highestRareWeight});
        list.weights.push_back(weight);
    }
    // When the filter left nothing, the text is read again without one. That second call has no
    // filter, so it cannot recurse further.
    return creatorIds && list.datas.empty() ? getCreateProductBornDatas2(productstr) : list;
}
