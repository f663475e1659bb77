/*
 * Answers which effect a dragged item may show over another item's prop. Both questions look up
 * the prop's type first, and an id of 0 or one without a row counts as `INVALID`, which gets a no.
 */
#include "board/live/GBattleEnum.h"

#include "board/items/Product.h"
#include "board/rules/ProductPropManager.h"
#include "config/rows/ProductRows.h"

namespace {

ProductPropType typeOfProp(int propId) {
    const cfbt_productProp* prop = propId != 0 ? ProductPropManager::getPropCfg(propId) : nullptr;
    return prop ? prop->type : ProductPropType::INVALID;
}

}  // namespace

bool GBattleEnum::propCanShowSpeedUpEff(const Product& selfProduct, int otherPropId) {
    return typeOfProp(otherPropId) == ProductPropType::TimeSpeedOnlyOne && !selfProduct.cfg()->canIsOrderProduct();
}

bool GBattleEnum::propCanShowMergeEff(const Product& selfProduct, int otherPropId) {
    const ProductPropType type = typeOfProp(otherPropId);
    const cfbt_product& cfg = *selfProduct.cfg();
    // Decided before the order check, so the hammer also takes items that no order can ask for.
    if (type == ProductPropType::Hammer) return cfg.itemReward.empty() && cfg.propId < 1;
    if (!cfg.canIsOrderProduct()) return false;
    if (selfProduct.isGoldBlack()) return type == ProductPropType::MergeAllGoldBlack;
    return type == ProductPropType::Split || type == ProductPropType::MergeAll;
}
