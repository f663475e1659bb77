/*
 * Answers questions about a board item from its own columns, the generator and prop tables, and
 * the board in play. The scope tests compare the item's `battleType` with a board or a kind of
 * board, and the generator questions all start from the first entry of `creatorIDs`. The quality
 * texts come from a cached table keyed by quality.
 */
#include "config/rows/ProductRows.h"

#include "config/DataCfg.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/RowHooks.h"
#include "framework/language/GWord.h"
#include "framework/utils/GUtils.h"
#include "platform/core/Lists.h"
#include "platform/core/PerRun.h"

namespace {

struct QualityCache {
    QualityCache() {
        for (const auto& row : DataCfg::cfbt_productQualityInfos()) rows.tryAdd(row.productQuality, row);
    }

    OrderedMap<int, cfbt_productQualityInfo> rows;
};

PerRun<QualityCache> qualityCache;

// The member pointer picks the column, so names and descriptions share one lookup. A quality
// without a row shows the text of "lang100037".
std::string qualityText(int quality, std::string cfbt_productQualityInfo::*key) {
    const cfbt_productQualityInfo* row = qualityCache->rows.find(quality);
    return GWord::get(row ? row->*key : "lang100037");
}

constexpr std::array neverOrdered{14001, 14002, 14003};

// The kind of board that the items of a scope are shared among.
std::optional<BattlePropertyType> kindOfScope(BattleType scope) {
    switch (scope) {
        case BattleType::timeBattle: return BattlePropertyType::Time;
        case BattleType::battleAndBranchBattle: return BattlePropertyType::Level;
        case BattleType::goldBlack: return BattlePropertyType::GoldBlack;
        default: return std::nullopt;
    }
}

}  // namespace

bool cfbt_product::isBelong(BattleType battleTypeNow, BattlePropertyType propertyType) const {
    // Values from `battle` upward name a single board, so the item must match it exactly. This
    // comes first because even `BattlePropertyType::Any` must not admit such an item elsewhere.
    if (battleType >= BattleType::battle) return battleType == battleTypeNow;
    if (battleType == BattleType::anyBattle || propertyType == BattlePropertyType::Any) return true;
    // A scope without a kind yields nullopt, which equals no property type, so the item does not
    // belong.
    return kindOfScope(battleType) == propertyType;
}

bool cfbt_product::isBelongActiveBattle() const {
    const std::optional<RowHooks::Board> board = RowHooks::installed().boardPlayed();
    // With no board in play, the item is judged as if the main board were open.
    return board ? isBelong(board->type, board->scope) : isBelong(BattleType::battle, BattlePropertyType::Level);
}

bool cfbt_product::energyBoxIsBelong(BattlePropertyType propertyType) const {
    // An item without a shared kind is compared with `propertyType` itself and so passes, unlike
    // in `isBelong`.
    return kindOfScope(battleType).value_or(propertyType) == propertyType;
}

bool cfbt_product::notMainBattleRewardJudge() const {
    return battleType <= BattleType::battle || RowHooks::installed().sideBoardJoined(battleType);
}

const cfbt_productCreator* cfbt_product::getFirstCreatorCfg() const {
    if (creatorIDs.empty()) return nullptr;
    // Only the first generator counts: "101|102" looks up 101. Callers must handle a null result.
    return CfgProductUtils::findCreator(GUtils::strSplit2Int(creatorIDs, '|').front());
}

ProductCreatorType cfbt_product::getCreatorType() const {
    const cfbt_productCreator* creator = getFirstCreatorCfg();
    return creator ? creator->type : ProductCreatorType::INVALID;
}

bool cfbt_product::isNeedUnlockBox() const {
    const cfbt_productCreator* creator = getFirstCreatorCfg();
    return creator && creator->unlockCD > 0;
}

ProductPropType cfbt_product::getPropType() const {
    const cfbt_productProp* prop = propId != 0 ? DataCfg::cfbt_productProps().find(propId) : nullptr;
    return prop ? prop->type : ProductPropType::INVALID;
}

bool cfbt_product::canIsOrderProduct() const {
    // Items that merely merge up into a generator are barred from orders as well as the generators
    // themselves.
    const bool onGeneratorLine = !creatorIDs.empty() || !willCreatorIDs.empty();
    const bool hasOtherUse = propId > 0 || blockId > 0 || destroyBlockType > 0 || !itemReward.empty();
    return !onGeneratorLine && !hasOtherUse && !lists::contains(neverOrdered, id);
}

bool cfbt_product::lineMaxProductIsCreator() const {
    // A generator qualifies at once, even if it also has a prop, block or reward, which would rule
    // out a lower item below.
    if (!creatorIDs.empty()) return true;
    if (willCreatorIDs.empty() || blockId > 0 || propId > 0 || !itemReward.empty()) return false;

    // The last id of the merge graph is taken as the top item. An empty graph or an id without a
    // product gives false.
    const std::vector<int> line = CfgProductUtils::getMergeGraph(*this);
    const cfbt_product* top = line.empty() ? nullptr : DataCfg::GetProduct(line.back());
    return top && !top->creatorIDs.empty();
}

std::string GWord::GetQualityNameLangValue(int quality) {
    return qualityText(quality, &cfbt_productQualityInfo::qualityName);
}

std::string GWord::GetQualityDesInfoLangValue(int quality) {
    return qualityText(quality, &cfbt_productQualityInfo::qualityDesInfo);
}
