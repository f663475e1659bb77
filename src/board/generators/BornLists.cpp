/*
 * Reads the list of items that a generator or box can give and, for a gold-black box, keeps just
 * those whose line the board can make. Other callers get the list as it was read.
 */
#include "board/generators/BornLists.h"

#include "board/areas/BattleAreaManager.h"
#include "config/DataCfg.h"
#include "config/rows/ProductRows.h"
#include "data/DB.h"
#include "data/modules/board/Products.h"

namespace {

// A card stands for the line of its plain twin. An unknown item passes.
bool boardCanMake(BattleType board, int productId) {
    if (const cfbt_productGoldBlack* card = DataCfg::cfbt_productGoldBlacks().find(productId)) {
        return DB::Products().canCreateLine(board, card->whriteLine);
    }
    const cfbt_product* cfg = DataCfg::GetProduct(productId);
    return !cfg || DB::Products().canCreateLine(board, cfg->productLineID);
}

}  // namespace

CfgProductUtils::BornList BornLists::getCreateProductBornDatas(bool isBoxGoldBlack, BattleType battleType,
                                                               std::string_view productstr,
                                                               const CfgProductUtils::CreatorFilter& creatorIds) {
    using BornList = CfgProductUtils::BornList;
    const BornList all = CfgProductUtils::getCreateProductBornDatas2(productstr, creatorIds);
    if (!isBoxGoldBlack) return all;

    if (battleType == BattleType::goldBlack) {
        // The general gold-black type gives way to the type of the newest listed board. Without
        // one it stays as it is.
        if (const auto newest = BattleAreaManager::ins().getGoldBlackNewest()) battleType = newest->battleType;
    }
    BornList kept{.datas = {}, .weights = {}, .isCreateCreator = all.isCreateCreator};
    for (size_t i = 0; i < all.datas.size(); ++i) {
        if (!boardCanMake(battleType, all.datas[i].id)) continue;
        kept.datas.push_back(all.datas[i]);
        // Data and weights are matched by index, so both are added or neither. Weights are not
        // rescaled: 50, 30 and 20 without the second leave 50 and 20.
        kept.weights.push_back(all.weights[i]);
    }
    return kept;
}
