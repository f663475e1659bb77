/*
 * Updates the records that all boards share, mostly so that a repeat does not overwrite what is
 * there. A known product is not set again, and a level's reward stays unless `isUpdate` is given.
 */
#include "data/modules/board/Battle.h"

#include "config/cf_const.h"

namespace DataCenter {

void Battle::addUnlockProduct(int productId) {
    if (!isUnlockProduct(productId)) UnlockProducts.Set(formatKey(productId), 0);
}

// Slots are only ever raised: with a start value of 6, a bag of 4 becomes 6 and one of 9 stays 9.
void Battle::raiseBagSlotsToStart() {
    const cf_const& constants = cf_const::values();
    if (BagSlot < constants.bagSlotStart) BagSlot = constants.bagSlotStart;
    if (BagCreatorSlot < constants.bagCreatorSlotStart) BagCreatorSlot = constants.bagCreatorSlotStart;
}

void Battle::addLevelRewardRecord(int level, const std::string& rewardProduct, bool isUpdate) {
    if (rewardProduct.empty()) return;
    if (isUpdate || !getLevelRewardRecord(level)) LevelRewardRecord.Set(formatKey(level), rewardProduct);
}

std::optional<std::string> Battle::getLevelRewardRecord(int level) const {
    const std::string* products = LevelRewardRecord.find(formatKey(level));
    return products ? std::optional(*products) : std::nullopt;
}

void Battle::addGoldBlackScore(BattleType battleType, int id, int score) {
    // Must run before the card is recorded below, which makes it known. Taking a new card twice
    // for 10 points each adds 2 to its record and 20 to the board's score, but 1 to the count of
    // different cards.
    if (!IsGetThisGoldBlack(id)) AddBattleGoldBlackCollectCount(battleType);
    GoldBlackRecord.Increase(id, 1);
    GoldBlackAllScores.Increase(battleType, score);
}

int Battle::getAllGoldBlackScore() const {
    int total = 0;
    for (const auto& [board, score] : GoldBlackAllScores) total += score;
    return total;
}

}  // namespace DataCenter
