/*
 * Grants rewards in two steps: item counts go to the player through User, and products go into a
 * desk cache once that has succeeded. `save` hands the product step over as the success callback,
 * so a refused grant leaves the desks as they were. `toDesk` picks the board through `boardFor`,
 * which looks at the board that is active at that moment.
 */
#include "economy/rewards/RewardGrant.h"

#include "board/areas/BattleAreaManager.h"
#include "board/areas/BattleAreaUtils.h"
#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/rows/BoardRows.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Products.h"
#include "data/player/User.h"
#include "data/records/BattleAreaData.h"

namespace {

// Keeps the active board if it is of the kind that the code asks for, and else looks for an area
// of that kind. With a Level board active, `goldBlack` gives the type of the newest gold-black
// area, or `goldBlack` itself while there is none.
BattleType boardFor(BattleType code) {
    const Ref<GBattle> active = GBattle::ActiveBattle();
    const BattleType current = GBattle::activeType();
    const BattlePropertyType kind = active ? active->battlePropertyType() : BattlePropertyType::Level;
    if (kind == BattlePropertyType::Tower) return BattleType::battle;

    const auto orWait = [code](const auto& area) { return area ? area->battleType : code; };
    switch (code) {
        case BattleType::timeBattle:
            return kind == BattlePropertyType::Time ? current : orWait(BattleAreaUtils::GetCurrentTimeBattleArea());
        case BattleType::battleAndBranchBattle: return kind == BattlePropertyType::Level ? current : BattleType::battle;
        case BattleType::goldBlack:
            if (kind == BattlePropertyType::GoldBlack) return current;
            return orWait(BattleAreaManager::ins().getGoldBlackNewest());
        // Codes below `battle` follow the active board; `battle` and those above it stand as they
        // are.
        default: return code < BattleType::battle ? current : code;
    }
}

}  // namespace

void RewardGrant::save(const std::vector<RewardData>& datas, const std::string& logtag, bool isNotify,
                       Callback<> succCall, Callback<> failCall, bool forceUploadServer) {
    // Captured by value, because a grant that waits for the server calls this after `save` has
    // returned.
    const auto grantProducts = [datas, succCall] {
        for (const RewardData& reward : datas) {
            if (reward.type == RewardType::Product) toDesk(reward.id, reward.count);
        }
        succCall();
    };
    DB::User().changeItemsByRewards(datas, logtag, grantProducts, isNotify, std::move(failCall), forceUploadServer);
}

BattleType RewardGrant::toDesk(int productId, int count, bool isOnlyShow) {
    const cfbt_product* cfg = DataCfg::GetProduct(productId);
    const BattleType board = boardFor(cfg ? cfg->battleType : BattleType::anyBattle);
    if (cfg && !isOnlyShow) DB::Products().addDeskCache(board, productId, count);
    return board;
}
