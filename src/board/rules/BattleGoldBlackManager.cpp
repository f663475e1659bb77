/*
 * Draws by weight whether white items turn into cards and which quality a card gets. The
 * constructor reads the board's weights and indexes its cards; the other methods only read these
 * tables. `popDataCheck` and `whriteCardMergeCheck` go through `rollCard`, while
 * `colorCardCanMerge` draws from separate merge weights. Without a gold-black row `cfg` is null
 * and the tables stay empty, so these three methods test it before they draw.
 */
#include "board/rules/BattleGoldBlackManager.h"

#include "board/items/Product.h"
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "config/rows/ProductRows.h"
#include "framework/utils/GUtils.h"
#include "services/analytics/LogEvent.h"

// `battle` is the base class's member; the parameter has already been moved from when `cfg` is
// set.
BattleGoldBlackManager::BattleGoldBlackManager(Ref<GBattle> board)
    : BattleManagerBase(std::move(board)), cfg(battle->battleAreaGoldBlackCfg()) {
    if (!cfg) return;
    birthQualities = CfgProductUtils::getCreateProductIds(cfg->cardQualityWeight);
    mergeQualities = CfgProductUtils::getCreateProductIds(cfg->cardMergeWeightBase);
    const auto [qualities, extras] = CfgProductUtils::getCreateProductIds(cfg->cardMergeWeightAdd);
    for (size_t i = 0; i < qualities.size(); ++i) mergeQualityWeightAdd[qualities[i]] = extras.at(i);

    for (const auto& [id, card] : DataCfg::cfbt_productGoldBlacks()) {
        if (card.battleType == battle->battleType()) cards[{card.whriteProductId, card.quality}] = id;
    }
}

int BattleGoldBlackManager::getGoldBlackId(int whriteId, int quality) const {
    const auto card = cards.find({whriteId, quality});
    return card == cards.end() ? -1 : card->second;
}

int BattleGoldBlackManager::getPopOrMergeQuality() const {
    return birthQualities.ids.at(GUtils::getWeightRandomIndex(birthQualities.weights));
}

// The table lists the qualities from 0 upwards, so a quality is also its place in the list.
int BattleGoldBlackManager::getColorCardMergeQuality(int fromQuality, int toQuality) const {
    const auto [lower, higher] = std::minmax(fromQuality, toQuality);
    std::vector<int> weights = mergeQualities.weights;
    // For cards of quality 1 and 2, base weights 50, 30, 15, 5 and additions 0, 10, 20, 30 become
    // 0, 40, 35, 5: nothing below the lower card, a bonus from the lower to the higher, the plain
    // weight beyond. The tables must cover the qualities that this loop looks up, or `at` throws.
    for (int quality = 0; quality <= higher; ++quality) {
        int& weight = weights.at(quality);
        weight = quality < lower ? 0 : weight + mergeQualityWeightAdd.at(quality);
    }
    return mergeQualities.ids.at(GUtils::getWeightRandomIndex(weights));
}

std::optional<int> BattleGoldBlackManager::rollCard(int whriteId, int probability) const {
    if (Random::shared().range(0, 101) > probability) return {};
    const int card = getGoldBlackId(whriteId, getPopOrMergeQuality());
    // A drawn quality for which the board has no card leaves the item white.
    return card > 0 ? std::optional(card) : std::nullopt;
}

bool BattleGoldBlackManager::popDataCheck(std::vector<ProductBornData>& picks) const {
    if (!cfg) return false;
    bool changedAny = false;
    for (ProductBornData& pick : picks) {
        const std::optional<int> card = rollCard(pick.id, cfg->cardByTapProbability);
        if (!card) continue;
        pick = {*card, ProductState::Open, true};
        LogEvent::ins().BlackGoldItem_Production(*card, "ItemDrops");
        changedAny = true;
    }
    return changedAny;
}

std::optional<int> BattleGoldBlackManager::whriteCardMergeCheck(int whriteId) const {
    if (!cfg) return {};
    const std::optional<int> card = rollCard(whriteId, cfg->cardByMergeProbability);
    LogEvent::ins().BlackGoldItem_Production(card.value_or(whriteId), "ItemMerge");
    return card;
}

std::optional<int> BattleGoldBlackManager::colorCardCanMerge(const Product& product1, const Product& product2) const {
    const cfbt_productGoldBlack* first = product1.productGoldBlackCfg();
    const cfbt_productGoldBlack* second = product2.productGoldBlackCfg();
    // The qualities may differ, but both cards must belong to the same white item.
    if (!cfg || !first || !second || first->whriteProductId != second->whriteProductId) return {};

    const cfbt_product* white = DataCfg::GetProduct(first->whriteProductId);
    // 0 stands for a white item that has nothing to merge into.
    const int next = white ? CfgProductUtils::getMergeId(*white) : 0;
    const int card = next == 0 ? -1 : getGoldBlackId(next, getColorCardMergeQuality(first->quality, second->quality));
    if (card > 0) return card;
    LogEvent::ins().BlackGoldItem_Production(card, "ItemMerge");
    return {};
}
