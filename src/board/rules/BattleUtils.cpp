/*
 * Answers questions about items and loads board templates. `canMerge` settles what two items
 * become, trying the rule for cards before the one for equal items; the other functions read
 * configuration or work with templates under `Battle/`. `readAhead` and `load` build the same path
 * from a name, so both must be given the same one for the early read to help.
 */
#include "board/rules/BattleUtils.h"

#include "assets/ResourceLoader.h"
#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "board/rules/BattleGoldBlackManager.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/ProductRows.h"
#include "data/records/ProductData.h"
#include "framework/utils/GUtils.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Template.h"

namespace {

constexpr size_t mostCreators = 2;

// An open item merges with another, or frees one from its cobweb.
bool statesAllowMerge(ProductState a, ProductState b) {
    using enum ProductState;
    return (a == Open && (b == Open || b == Cobweb)) || (a == Cobweb && b == Open);
}

}  // namespace

std::optional<BattleUtils::Merge> BattleUtils::canMerge(const Product& product, const Product& productOther) {
    if (!product.canMerge() || !productOther.canMerge()) return {};
    if (!statesAllowMerge(product.state(), productOther.state())) return {};

    const GBattle& battle = *product.battle;
    // Cards come first because two of different quality have different ids, which the test for
    // equal items below would refuse.
    if (const auto card = battle.battleGoldBlackManager()->colorCardCanMerge(product, productOther)) {
        return Merge{*card, true};
    }
    if (product.id() != productOther.id() || product.isLastOfLine() || product.selfLinePercent() == 0) return {};

    // With a `mergeId` of 1004, a buff that hits gives 1005, provided that a product 1005 exists.
    // The buff is asked only if `mergeLinePercent` isn't 1.
    const bool skipsLevel = product.mergeLinePercent() != 1 &&
                            battle.config().BuffVerify(MyItemType::BuffMergeProductHigher) &&
                            DataCfg::GetProduct(product.mergeId() + 1);
    return Merge{product.mergeId() + (skipsLevel ? 1 : 0), false};
}

std::vector<std::shared_ptr<ProductCreatorData>> BattleUtils::getProductCreatorData(int productId) {
    const cfbt_product* cfg = DataCfg::GetProduct(productId);
    if (!cfg) {
        Log::error("getProductCreatorData no this product: {}", productId);
        return {};
    }
    const std::vector<int> ids = GUtils::strSplit2Int(cfg->creatorIDs, '|');
    // A surplus is only logged; the loop still goes through all the ids.
    if (ids.size() > mostCreators) Log::error("cfg creatorIDs is more than 2: {}", cfg->creatorIDs);

    std::vector<std::shared_ptr<ProductCreatorData>> records;
    for (const int id : ids) {
        const cfbt_productCreator* creator = DataCfg::GetProductCreator(id);
        if (!creator) {
            Log::error("cfbt_productCreators no find this id: {}", id);
            // An unknown generator is left out, so the result can be shorter than the cell's list.
            continue;
        }
        ProductCreatorData& record = *records.emplace_back(std::make_shared<ProductCreatorData>());
        record.id = id;
        record.isLock = creator->unlockCD > 0;
        record.shopCount = creator->type == ProductCreatorType::BoxMaterials ? 0 : creator->storageCount;
    }
    return records;
}

int BattleUtils::getBuyProductGems(int id) {
    if (const cfbt_product* cfg = DataCfg::GetProduct(id)) return cfg->uncoverCost;
    Log::error("no this id {}", id);
    return 0;
}

int BattleUtils::getAdSpeedTime(float allTime) {
    const cf_const& constants = cf_const::values();
    // The result is cut to whole seconds, then raised to the minimum: at a rate of 0.5 and a
    // minimum of 60, a wait of 300 gives 150, and one of 100 gives 60, not 50.
    return std::max(static_cast<int>(allTime * constants.adSpeedTimeRate), constants.adSpeedTimeMin);
}

void BattleUtils::readAhead(std::string_view name, std::function<void(const Template&)> then) {
    // The path is built now because `name` is only a view, whose text may be gone when the work
    // runs.
    Ahead::addFirst([path = fmt::format("Battle/{}", name), then = std::move(then)] {
        const auto board = ResourceLoader::Load<Template>(path);
        if (board && then) then(*board);
    });
}

Ref<Node> BattleUtils::load(std::string_view name, const Ref<Node>& parent, std::string_view objName) {
    const auto prefab = ResourceLoader::Load<Template>(fmt::format("Battle/{}", name));
    if (!prefab) {
        Log::failure("Battle no this object:{}", name);
        return nullptr;
    }
    const Ref<Node> node = prefab->instantiate(parent);
    node->setName(std::string(objName.empty() ? name : objName));
    return node;
}
