#include "activities/levelup/PlayerLevel.h"

#include "activities/ActivityNews.h"
#include "board/areas/BattleAreaManager.h"
#include "board/items/ProductManager.h"
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/RewardRows.h"
#include "data/DB.h"
#include "data/modules/board/Battle.h"
#include "data/player/User.h"
#include "economy/rewards/OwedRewards.h"
#include "shell/ui/ShownScreens.h"

namespace {

// The reward is booked and its record written before the boxes open: opening them also re-issues the products of
// any level that has no record, and would pay this one twice.
void payLevelLeft(int level) {
    const cfbt_levelExp* row = DataCfg::cfbt_levelExps().find(level);
    const cfbt_reward* reward = row ? DataCfg::cfbt_rewards().find(row->rewardID) : nullptr;
    if (!reward) {
        if (row) Log::error("PlayerLevel: level {} has no reward row {}", level, row->rewardID);
        return;
    }
    DB::Battle().addLevelRewardRecord(level, reward->products);
    // Each on its own, as gems wait for the server and the rest need not. The flights only show them, and the
    // counters hear of them as they land.
    const std::vector<RewardData> rewards = reward->getRewardDatas(false, false, true);
    for (size_t cell = 0; cell < rewards.size(); ++cell) {
        const std::vector<RewardData> one{rewards[cell]};
        const Callback<> show{[one, level, cell] {
            ActivityNews::raise({.kind = ActivityNews::Kind::LevelPaid,
                                 .rewards = one,
                                 .tag = PlayerLevel::rewardTag,
                                 .level = level,
                                 .cell = static_cast<int>(cell)});
        }};
        OwedRewards::ins().grant(one, PlayerLevel::rewardTag, false, show);
    }
}

void onLevelReached() {
    const int reached = DB::User().Level;
    payLevelLeft(reached - 1);
    // A board that this level opens must be listed by now, or the notice would point to a door that is not there.
    BattleAreaManager::ins().refresh();
    if (const Ref<GBattle> board = GBattle::ActiveBattle(); board && ShownScreens::layerIs(MainLayerTypes::Battle)) {
        board->productManager()->tryUnlockLvProduct();
    }
    ActivityNews::raise({.kind = ActivityNews::Kind::LevelReached, .level = reached});
}

}  // namespace

bool PlayerLevel::levelUp() {
    const int before = DB::User().Level;
    DB::User().addLevel(Callback<>{[] { onLevelReached(); }});
    return DB::User().Level > before;
}
