#pragma once

#include <map>
#include <optional>
#include <vector>

#include "board/live/BattleManagerBase.h"
#include "config/queries/CfgProductUtils.h"

class Product;
struct cfbt_battleAreaGoldBlack;

// Decides when plain ("white") items become cards on a gold-black board, and what two cards merge into.
// On any other board it never yields a card.
class BattleGoldBlackManager : public BattleManagerBase {
public:
    explicit BattleGoldBlackManager(Ref<GBattle> battle);

    // Turns some of a generator's picks into cards. True when it did.
    bool popDataCheck(std::vector<ProductBornData>& picks) const;
    // The card that a merge gives in place of that white item, if it is lucky.
    std::optional<int> whriteCardMergeCheck(int whriteId) const;
    // The card that the two make, if they are cards that merge.
    std::optional<int> colorCardCanMerge(const Product& product1, const Product& product2) const;

    // -1 when the board has no such card.
    int getGoldBlackId(int whriteId, int quality) const;
    int getPopOrMergeQuality() const;
    // Never below the lower of the two.
    int getColorCardMergeQuality(int fromQuality, int toQuality) const;

private:
    std::optional<int> rollCard(int whriteId, int probability) const;

    const cfbt_battleAreaGoldBlack* cfg = nullptr;
    CfgProductUtils::WeightedIds birthQualities;
    CfgProductUtils::WeightedIds mergeQualities;
    std::map<int, int> mergeQualityWeightAdd;
    // Card ids by white item and quality.
    std::map<std::pair<int, int>, int> cards;
};
