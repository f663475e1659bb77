/*
 * Goes through the levels the player has passed and gives out what was not recorded as given.
 * Locked items and rewards without a record go out at once; for recorded rewards the differences
 * are summed in missing and settled after the last level. Desk items land in a cache that the
 * caller must still empty, while bag items are created directly. Use one object per run, since
 * missing is not cleared.
 */
#include "board/grid/LevelCompensation.h"

#include "board/items/ProductManager.h"
#include "board/live/GBattleEnum.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "config/rows/RewardRows.h"
#include "data/modules/board/Battle.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "economy/rewards/RewardUtils.h"
#include "framework/utils/GUtils.h"

namespace {

OrderedMap<int, int> countProducts(const std::string& text) {
    return RewardUtils::getRewardProductsDicByStr(text, false);
}

// Generators and their parts are given out through the bag; chests and plain items through the desk.
bool belongsInBag(const cfbt_product& cfg) {
    if (cfg.creatorIDs.empty()) return !cfg.willCreatorIDs.empty();
    // The first generator decides; without its record the item goes to the desk.
    const cfbt_productCreator* creator = cfg.getFirstCreatorCfg();
    return creator && !GBattleEnum::isCreatorBoxBehaviorType(creator->type);
}

}  // namespace

bool LevelCompensation::run() {
    // The current level is left out: at level 5 the loop covers 1 to 4.
    for (int level = 1; level < DB::User().Level; ++level) {
        const cfbt_levelExp* row = DataCfg::cfbt_levelExps().find(level);
        if (!row) continue;
        checkItems(*row);
        if (row->cantReissue != 1) checkReward(level, *row);
    }
    // If level 2 is short of 2 pieces and level 3 has 1 too many of the same id, 1 is given.
    for (const auto& [id, count] : missing) {
        if (count > 0) reissue(id, count);
    }
    return gaveAny;
}

void LevelCompensation::checkItems(const cfbt_levelExp& row) {
    for (const int id : GUtils::strSplit2Int(row.items, '|')) {
        if (DB::Battle().isUnlockProduct(id)) continue;
        Log::error("checkLevelCompensate items id: {}", id);
        giveOnDesk(id, 1);
    }
}

void LevelCompensation::checkReward(int level, const cfbt_levelExp& row) {
    const cfbt_reward* reward = DataCfg::cfbt_rewards().find(row.rewardID);
    if (!reward) return;
    const Counts configured = countProducts(reward->products);

    // No record means that the whole reward counts as not given. Writing the record afterwards
    // keeps the next run from giving it again.
    const std::optional<std::string> record = DB::Battle().getLevelRewardRecord(level);
    if (!record) {
        for (const auto& [id, count] : configured) {
            Log::error("checkLevelCompensate record null, level: {} itemId: {} count: {}", level, id, count);
            giveOnDesk(id, count);
        }
        return DB::Battle().addLevelRewardRecord(level, reward->products);
    }

    const Counts recorded = countProducts(*record);
    for (const auto& [id, count] : configured) missing.getOrAdd(id) += count;
    for (const auto& [id, count] : recorded) missing.getOrAdd(id) -= count;
    // The record is rewritten only after its old counts went into missing, so the shortfall is
    // counted once and the next run does not find it again.
    if (reportDifferences(level, configured, recorded))
        DB::Battle().addLevelRewardRecord(level, reward->products, true);
}

bool LevelCompensation::reportDifferences(int level, const Counts& configured, const Counts& recorded) {
    bool differs = false;
    for (const auto& [id, count] : configured) {
        const int* given = recorded.find(id);
        if (given && *given == count) continue;
        differs = true;
        if (given) {
            Log::error("checkLevelCompensate record count not equal config count, level: {} itemId: {} recordCount: {}",
                       level, id, *given);
        } else {
            Log::error("checkLevelCompensate record no have, level: {} itemId: {} count: {}", level, id, count);
        }
    }
    return differs;
}

void LevelCompensation::reissue(int id, int count) {
    const cfbt_product* cfg = DataCfg::GetProduct(id);
    if (!cfg) return;
    if (!belongsInBag(*cfg)) return giveOnDesk(id, count);

    for (int i = 0; i < count; ++i) {
        Log::info("putStateBagReissue: {}", id);
        mainBoardItems.createOriginalRecover(id, nullptr, ProductState::Open, ProductPutState::BagReissue);
    }
    gaveAny = true;
}

void LevelCompensation::giveOnDesk(int id, int count) {
    DB::Products().addDeskCache(BattleType::battle, id, count);
    gaveAny = true;
}
