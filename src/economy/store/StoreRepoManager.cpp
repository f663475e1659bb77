/*
 * Keeps a saved list of sold product ids for each board and sells them back for gems. A sale
 * appends its id to the active board's list. Buying back charges the gems first, and the paid
 * callback then grants the product and drops one entry of that id. Both changes work on the list
 * inside the save data and then save that board's entry, so an active board is needed.
 */
#include "economy/store/StoreRepoManager.h"

#include "board/live/GBattle.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Repo.h"
#include "data/player/User.h"
#include "economy/EconomyNews.h"
#include "services/analytics/LogEvent.h"

bool StoreRepoManager::IsUnlocked() const {
    return DB::User().Level >= cf_const::values().productCreatorSellUnlockLevel;
}

void StoreRepoManager::AddRecordData(const cfbt_product& cfg) {
    if (cfg.creatorIDs.empty()) return;
    using enum ProductCreatorType;
    if (const ProductCreatorType kind = cfg.getCreatorType(); kind == Box || kind == BoxCreator || kind == BoxGoldBlack)
        return;

    const BattleType board = GBattle::ActiveBattle()->battleType();
    DB::Repo().GetRecordDatas(board).push_back(cfg.id);
    DB::Repo().RecordDatas.SaveEntry(board);
    LogEvent::ins().OutPut_Sell(cfg.id);
}

int StoreRepoManager::price(const cfbt_product& cfg) {
    // The price grows in step with the level: at a rate of 5, a level 3 product costs 15 gems.
    return cfg.level * cf_const::values().productCreatorRepoCost;
}

void StoreRepoManager::BuyBack(int productId, Vec2 from, Callback<> bought) {
    const cfbt_product* cfg = DataCfg::GetProduct(productId);
    if (!cfg) return;
    const int gems = price(*cfg);
    const auto paid = [this, productId, gems, from, bought] {
        LogEvent::ins().Repo_Buy(productId, gems);
        EconomyNews::grantBought({RewardData().setProduct(productId, 1)}, "Repo", from);
        RemoveRecordData(productId);
        bought();
    };
    DB::User().changeItem(MyItemType::Gems, -gems, "Repurchase", {this, paid});
}

void StoreRepoManager::RemoveRecordData(int productId) {
    const BattleType board = GBattle::ActiveBattle()->battleType();
    std::vector<int>& sold = DB::Repo().GetRecordDatas(board);
    const auto newest = std::find(sold.rbegin(), sold.rend(), productId);
    if (newest == sold.rend()) return;
    // base() of a reverse iterator points one past its element, so the step by one is needed to
    // hit the element itself. In {7, 9, 7}, removing 7 erases index 2 and leaves {7, 9}.
    sold.erase(std::next(newest).base());
    DB::Repo().RecordDatas.SaveEntry(board);
}
